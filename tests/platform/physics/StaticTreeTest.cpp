// The static shapes' tree: every query finds exactly the boxes a scan of all of them finds,
// on a fresh build and after leaves were moved (grown, shrunk, sent far away).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/physics/StaticTree.h"

namespace velmora::engine::physics {
namespace {

Aabb randomBox(std::mt19937& rng, float spread, float maxHalf) {
    std::uniform_real_distribution<float> at(-spread, spread);
    std::uniform_real_distribution<float> half(0.0f, maxHalf);
    const Vec3 c{at(rng), at(rng), at(rng)};
    const Vec3 h{half(rng), half(rng), half(rng)};
    return {c - h, c + h};
}

std::vector<std::uint32_t> bruteForce(const std::vector<StaticTree::Item>& items, const Aabb& box) {
    std::vector<std::uint32_t> out;
    for (const StaticTree::Item& it : items)
        if (it.box.overlaps(box)) out.push_back(it.id);
    return out;
}

std::vector<std::uint32_t> fromTree(const StaticTree& tree, const Aabb& box) {
    std::vector<std::uint32_t> out;
    tree.query(box, out);
    std::sort(out.begin(), out.end());
    return out;
}

struct TreeCase {
    const char* name;
    int items;
    float spread;   // boxes' centres within +-spread
    float maxHalf;  // and half sizes up to this
};

class StaticTreeAgrees : public testing::TestWithParam<TreeCase> {};

TEST_P(StaticTreeAgrees, WithAScanOfEveryBoxBeforeAndAfterMoves) {
    const TreeCase& c = GetParam();
    std::mt19937 rng(1234);
    std::vector<StaticTree::Item> items;
    // Ids with gaps, as shape indices have once bodies' shapes sit between statics.
    for (int i = 0; i < c.items; ++i)
        items.push_back(
            {static_cast<std::uint32_t>(3 * i + 1), randomBox(rng, c.spread, c.maxHalf)});
    StaticTree tree;
    tree.build(items);
    ASSERT_EQ(tree.size(), items.size());
    for (const StaticTree::Item& it : items) EXPECT_TRUE(tree.contains(it.id));
    EXPECT_FALSE(tree.contains(0));
    EXPECT_FALSE(tree.contains(1000000));

    for (int round = 0; round < 3; ++round) {
        for (int q = 0; q < 200; ++q) {
            const Aabb box = randomBox(rng, c.spread, 2.0f * c.maxHalf + 0.1f);
            ASSERT_EQ(fromTree(tree, box), bruteForce(items, box)) << c.name << " round " << round;
        }
        // Move a third of the leaves; some far outside the rest.
        for (std::size_t i = 0; i < items.size(); i += 3) {
            items[i].box = randomBox(rng, round == 1 ? 10.0f * c.spread : c.spread, c.maxHalf);
            tree.update(items[i].id, items[i].box);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StaticTreeAgrees,
    testing::Values(TreeCase{"one", 1, 1.0f, 0.5f}, TreeCase{"two", 2, 1.0f, 0.5f},
                    TreeCase{"court", 20, 4.0f, 1.0f}, TreeCase{"scanLimit", 32, 4.0f, 0.5f},
                    TreeCase{"pastScanLimit", 33, 4.0f, 0.5f}, TreeCase{"sparse", 150, 10.0f, 0.3f},
                    TreeCase{"dense", 1000, 5.0f, 1.0f}, TreeCase{"flat", 300, 8.0f, 0.01f}),
    [](const testing::TestParamInfo<TreeCase>& i) { return std::string(i.param.name); });

TEST(StaticTree, EmptyAndClearedTreesFindNothing) {
    StaticTree tree;
    std::vector<std::uint32_t> out;
    tree.query({{-1, -1, -1}, {1, 1, 1}}, out);
    EXPECT_TRUE(out.empty());
    tree.build({{5, {{0, 0, 0}, {1, 1, 1}}}});
    tree.query({{-1, -1, -1}, {1, 1, 1}}, out);
    EXPECT_EQ(out, std::vector<std::uint32_t>{5});
    tree.clear();
    out.clear();
    tree.query({{-1, -1, -1}, {1, 1, 1}}, out);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(tree.contains(5));
    tree.update(5, {{0, 0, 0}, {1, 1, 1}});  // not in the tree: nothing happens
    EXPECT_EQ(tree.size(), 0u);
}

}  // namespace
}  // namespace velmora::engine::physics
