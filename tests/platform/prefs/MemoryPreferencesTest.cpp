// The in-memory store's own bookkeeping: a copy reads its own values (not the original's),
// and keys deleted one by one or all at once are gone from every way of reading them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/prefs/MemoryPreferences.h"

namespace velmora::engine {
namespace {

TEST(MemoryPreferences, CopiesReadTheirOwnValues) {
    auto original = std::make_unique<MemoryPreferences>();
    original->setInt("wins.league.1", 3);
    original->setString("name", "Ada");
    MemoryPreferences copy(*original);
    MemoryPreferences assigned;
    assigned.setFloat("other", 1.5f);
    assigned = *original;
    original->setInt("wins.league.1", 9);
    original->deleteKey("name");
    original.reset();  // the copies must not point into what is gone
    for (const MemoryPreferences* p : {&copy, &assigned}) {
        EXPECT_EQ(p->getInt("wins.league.1"), 3);
        EXPECT_EQ(p->getString("name"), "Ada");
        EXPECT_FALSE(p->hasKey("other"));
        EXPECT_EQ(p->size(), 2u);
    }
    copy.setInt("wins.league.1", 4);
    EXPECT_EQ(copy.getInt("wins.league.1"), 4);
    EXPECT_EQ(assigned.getInt("wins.league.1"), 3);
}

TEST(MemoryPreferences, DeletedKeysAreGoneAndCanComeBack) {
    MemoryPreferences p;
    for (int i = 0; i < 50; ++i) p.setInt("k" + std::to_string(i), i);
    for (int i = 0; i < 50; i += 2) p.deleteKey("k" + std::to_string(i));
    p.deleteKey("never-there");
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(p.hasKey("k" + std::to_string(i)), i % 2 == 1) << i;
        EXPECT_EQ(p.getInt("k" + std::to_string(i), -1), i % 2 == 1 ? i : -1) << i;
    }
    EXPECT_EQ(p.snapshot().size(), 25u);
    p.setInt("k0", 100);
    EXPECT_EQ(p.getInt("k0"), 100);
    p.deleteAll();
    EXPECT_FALSE(p.hasKey("k0"));
    EXPECT_FALSE(p.hasKey("k1"));
    EXPECT_EQ(p.find("k1"), nullptr);
    p.setString("k1", "back");
    EXPECT_EQ(p.getString("k1"), "back");
    EXPECT_EQ(p.size(), 1u);
}

}  // namespace
}  // namespace velmora::engine
