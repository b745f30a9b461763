#pragma once
// Bounding-volume tree over the world's static shapes: built once from their boxes, so a
// moving body asks only about the statics its swept box touches, however many exist. A
// static that moves has its leaf box replaced and its ancestors refitted (no rebuild);
// adding or removing a static calls for a new build. A few statics (a court has about
// twenty) are scanned in a flat list instead: cheaper than walking the tree's nodes, and then
// no nodes are made at all, so moving one of them (a striker's hit zone, every step) costs
// one box write.

#include <cstdint>
#include <vector>

#include "platform/physics/Aabb.h"

namespace velmora::engine::physics {

class StaticTree {
public:
    struct Item {
        std::uint32_t id = 0;  // the caller's index (a shape index)
        Aabb box{};
    };

    // Replaces the tree with one over `items` (ids unique).
    void build(std::vector<Item> items);
    void clear();
    bool contains(std::uint32_t id) const { return id < flatOf_.size() && flatOf_[id] != kNoItem; }
    // New box for an item in the tree; its ancestors grow or shrink to fit.
    void update(std::uint32_t id, const Aabb& box);
    // Appends to `out` the ids whose boxes overlap `box` (touching counts), in no set order
    // (ascending when `scanned`).
    void query(const Aabb& box, std::vector<std::uint32_t>& out) const;
    // Whether queries scan the items in id order rather than walk nodes.
    bool scanned() const { return leaves_ <= kFlatItems; }
    std::size_t size() const { return leaves_; }

private:
    static constexpr std::int32_t kNoNode = -1;
    static constexpr std::uint32_t kNoItem = 0xFFFFFFFFu;
    // Median splits halve the items at each level, so 2^62 items would still fit.
    static constexpr std::size_t kMaxDepth = 64;
    // Up to this many items a query scans `flat_` rather than the tree.
    static constexpr std::size_t kFlatItems = 32;
    struct Node {
        Aabb box{};
        std::int32_t parent = kNoNode;
        std::int32_t left = kNoNode;  // kNoNode on a leaf
        std::int32_t right = kNoNode;
        std::uint32_t id = 0;  // leaves only
    };

    std::int32_t buildRange(std::vector<Item>& items, std::size_t first, std::size_t last,
                            std::int32_t parent);

    std::vector<Node> nodes_;            // none while `scanned`
    std::vector<std::int32_t> leafOf_;   // by id (none while `scanned`)
    std::vector<Item> flat_;             // the items in id order, boxes kept up to date
    std::vector<std::uint32_t> flatOf_;  // by id: index in `flat_`, or kNoItem
    std::size_t leaves_ = 0;
};

}  // namespace velmora::engine::physics
