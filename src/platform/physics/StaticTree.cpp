// The static shapes' bounding-volume tree: median splits along the widest spread of box
// centres, one item per leaf.
#include "platform/physics/StaticTree.h"

#include <algorithm>  // Required for: std::nth_element, std::max, std::sort
#include <cstring>    // Required for: std::memcmp

namespace velmora::engine::physics {

namespace {

Vec3 centreOf(const Aabb& b) { return (b.min + b.max) * 0.5f; }

float axisOf(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Bit for bit, so a refit stops only where the merge gives the very box stored.
bool sameBox(const Aabb& a, const Aabb& b) { return std::memcmp(&a, &b, sizeof(Aabb)) == 0; }

}  // namespace

void StaticTree::clear() {
    nodes_.clear();
    leafOf_.clear();
    flat_.clear();
    flatOf_.clear();
    leaves_ = 0;
}

void StaticTree::build(std::vector<Item> items) {
    clear();
    if (items.empty()) return;
    std::uint32_t maxId = 0;
    for (const Item& it : items) maxId = std::max(maxId, it.id);
    leaves_ = items.size();
    flat_ = items;
    std::sort(flat_.begin(), flat_.end(), [](const Item& a, const Item& b) { return a.id < b.id; });
    flatOf_.assign(static_cast<std::size_t>(maxId) + 1, kNoItem);
    for (std::size_t i = 0; i < flat_.size(); ++i)
        flatOf_[flat_[i].id] = static_cast<std::uint32_t>(i);
    if (scanned()) return;
    leafOf_.assign(static_cast<std::size_t>(maxId) + 1, kNoNode);
    nodes_.reserve(2 * items.size());
    buildRange(items, 0, items.size(), kNoNode);
}

std::int32_t StaticTree::buildRange(std::vector<Item>& items, std::size_t first, std::size_t last,
                                    std::int32_t parent) {
    const auto index = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back(Node{});
    nodes_[index].parent = parent;
    if (last - first == 1) {
        nodes_[index].box = items[first].box;
        nodes_[index].id = items[first].id;
        leafOf_[items[first].id] = index;
        return index;
    }
    Aabb centres{centreOf(items[first].box), centreOf(items[first].box)};
    for (std::size_t i = first + 1; i < last; ++i) {
        const Vec3 c = centreOf(items[i].box);
        centres = centres.merged({c, c});
    }
    const Vec3 spread = centres.max - centres.min;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0
                     : spread.y >= spread.z                       ? 1
                                                                  : 2;
    const std::size_t mid = first + (last - first) / 2;
    std::nth_element(items.begin() + static_cast<std::ptrdiff_t>(first),
                     items.begin() + static_cast<std::ptrdiff_t>(mid),
                     items.begin() + static_cast<std::ptrdiff_t>(last),
                     [axis](const Item& a, const Item& b) {
                         const float ca = axisOf(centreOf(a.box), axis);
                         const float cb = axisOf(centreOf(b.box), axis);
                         return ca != cb ? ca < cb : a.id < b.id;
                     });
    const std::int32_t left = buildRange(items, first, mid, index);
    const std::int32_t right = buildRange(items, mid, last, index);
    nodes_[index].left = left;
    nodes_[index].right = right;
    nodes_[index].box = nodes_[left].box.merged(nodes_[right].box);
    return index;
}

void StaticTree::update(std::uint32_t id, const Aabb& box) {
    if (!contains(id)) return;
    flat_[flatOf_[id]].box = box;
    if (scanned()) return;
    std::int32_t n = leafOf_[id];
    nodes_[n].box = box;
    for (n = nodes_[n].parent; n != kNoNode; n = nodes_[n].parent) {
        const Aabb fitted = nodes_[nodes_[n].left].box.merged(nodes_[nodes_[n].right].box);
        // A box that stays as it was leaves every box above it as it was too.
        if (sameBox(fitted, nodes_[n].box)) break;
        nodes_[n].box = fitted;
    }
}

void StaticTree::query(const Aabb& box, std::vector<std::uint32_t>& out) const {
    if (scanned()) {
        for (const Item& it : flat_)
            if (it.box.overlaps(box)) out.push_back(it.id);
        return;
    }
    // The tree is balanced (median splits), so the nodes waiting never outnumber its depth
    // plus one: a small array on the stack holds them for any tree that fits in memory.
    std::int32_t waiting[kMaxDepth + 1];
    std::size_t count = 0;
    waiting[count++] = 0;
    while (count > 0) {
        const Node& node = nodes_[static_cast<std::size_t>(waiting[--count])];
        if (!node.box.overlaps(box)) continue;
        if (node.left == kNoNode) {
            out.push_back(node.id);
        } else {
            waiting[count++] = node.right;
            waiting[count++] = node.left;
        }
    }
}

}  // namespace velmora::engine::physics
