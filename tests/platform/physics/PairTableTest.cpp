// The per-pair records a step keeps: filled in any order, sorted once, then found by pair.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/PairTable.h"

namespace velmora::engine::physics {
namespace {

using Key = PairTable<int>::Key;

struct Added {
    Key key;
    int value;
};

struct PairTableCase {
    const char* name;
    std::vector<Added> added;
    std::vector<Added> expected;  // in order after the sort
};

class PairTables : public ::testing::TestWithParam<PairTableCase> {};

TEST_P(PairTables, SortByPairKeepTheLastRecordOfEachAndFindThem) {
    PairTable<int> table;
    for (const Added& a : GetParam().added) {
        table.add(a.key, a.value);
        EXPECT_TRUE(table.added(a.key));
    }
    table.sort();
    std::vector<Added> got;
    for (const auto& e : table) got.push_back({e.key, e.value});
    ASSERT_EQ(got.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].key, GetParam().expected[i].key) << i;
        EXPECT_EQ(got[i].value, GetParam().expected[i].value) << i;
        const int* found = table.find(got[i].key);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, GetParam().expected[i].value) << i;
    }
    // Pairs next to the stored ones, and each pair the other way round, are there only when
    // they were added themselves.
    auto stored = [&](Key k) {
        for (const Added& e : GetParam().expected)
            if (e.key == k) return true;
        return false;
    };
    for (const Added& e : GetParam().expected) {
        for (const Key& k : {Key{e.key.first, e.key.second + 1}, Key{e.key.first + 1, e.key.second},
                             Key{e.key.second, e.key.first}})
            EXPECT_EQ(table.find(k) != nullptr, stored(k)) << k.first << "," << k.second;
    }
    EXPECT_FALSE(table.added({99, 99}));
}

const PairTableCase kPairTableCases[] = {
    {"Empty", {}, {}},
    {"One", {{{3, 1}, 7}}, {{{3, 1}, 7}}},
    {"Backwards",
     {{{5, 0}, 1}, {{4, 2}, 2}, {{4, 1}, 3}, {{0, 9}, 4}},
     {{{0, 9}, 4}, {{4, 1}, 3}, {{4, 2}, 2}, {{5, 0}, 1}}},
    {"SameFirstShape",
     {{{2, 8}, 1}, {{2, 3}, 2}, {{2, 5}, 3}},
     {{{2, 3}, 2}, {{2, 5}, 3}, {{2, 8}, 1}}},
    {"AddedTwiceKeepsTheLast",
     {{{1, 2}, 10}, {{0, 4}, 11}, {{1, 2}, 12}, {{1, 2}, 13}, {{0, 1}, 14}},
     {{{0, 1}, 14}, {{0, 4}, 11}, {{1, 2}, 13}}},
    {"BothWaysRound", {{{6, 2}, 1}, {{2, 6}, 2}}, {{{2, 6}, 2}, {{6, 2}, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Tables, PairTables, ::testing::ValuesIn(kPairTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Filling the next step's table and swapping it in keeps what each held.
TEST(PairTable, SwapTradesContents) {
    PairTable<int> now;
    PairTable<int> next;
    now.add({1, 2}, 5);
    now.sort();
    next.add({3, 4}, 6);
    next.add({0, 7}, 8);
    next.sort();
    now.swap(next);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(*now.find({3, 4}), 6);
    EXPECT_EQ(*now.find({0, 7}), 8);
    EXPECT_EQ(now.find({1, 2}), nullptr);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(*next.find({1, 2}), 5);
}

}  // namespace
}  // namespace velmora::engine::physics
