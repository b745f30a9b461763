// What the per-frame refresh keeps of the store: every read returns what a fresh read would,
// for many keys read in any order (so keys that share a place in its table of hints), for
// the same name read with another default or from another address, and after any write
// to the store.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "career/RefreshReads.h"
#include "game/SavedProgress.h"
#include "platform/prefs/MemoryPreferences.h"

namespace velmora {
namespace {

// Forty names in one array, so their texts lie side by side as the game's keys do.
const std::array<std::string, 40> kNames = [] {
    std::array<std::string, 40> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = "key" + std::to_string(i);
    return names;
}();

TEST(RefreshReads, EveryReadAnswersAsAFreshReadWould) {
    engine::MemoryPreferences store;
    RefreshReads reads;
    for (std::size_t i = 0; i < kNames.size(); i += 2)
        store.setInt(kNames[i], static_cast<int>(i) * 10);
    for (std::size_t i = 1; i < kNames.size(); i += 2)
        store.setFloat(kNames[i], static_cast<float>(i) / 4.0f);
    auto check = [&](const char* when) {
        // Three rounds in a changing order: the second and third answer from what was kept.
        for (int round = 0; round < 3; ++round)
            for (std::size_t k = 0; k < kNames.size(); ++k) {
                const std::size_t i = (k * 7 + static_cast<std::size_t>(round) * 3) % kNames.size();
                const char* name = kNames[i].c_str();
                if (i % 2 == 0) {
                    const progress::IntKey key{name, -1};
                    EXPECT_EQ(reads.read(store, key), store.getInt(kNames[i], -1)) << when << i;
                    EXPECT_EQ(reads.text(store, key), std::to_string(store.getInt(kNames[i], -1)))
                        << when << i;
                } else {
                    const progress::FloatKey key{name, -1.0f};
                    EXPECT_EQ(reads.read(store, key), store.getFloat(kNames[i], -1.0f))
                        << when << i;
                }
            }
    };
    check("at first: ");
    store.setInt(kNames[4], 12345);
    store.setFloat(kNames[5], 9.5f);
    store.deleteKey(kNames[8]);
    check("after writes: ");
    // The same name with another default is another read.
    const progress::IntKey missing{kNames[8].c_str(), 7};
    EXPECT_EQ(reads.read(store, missing), 7);
    EXPECT_EQ(reads.read(store, progress::IntKey{kNames[8].c_str(), -1}), -1);
    // The same key's text at another address (as two source files may hold it) is the same
    // key, and a write through it is seen by both.
    const std::string elsewhere = kNames[4];
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(reads.read(store, progress::IntKey{elsewhere.c_str(), -1}), 12345);
        EXPECT_EQ(reads.read(store, progress::IntKey{kNames[4].c_str(), -1}), 12345);
    }
    store.setInt(elsewhere, 6);
    EXPECT_EQ(reads.read(store, progress::IntKey{kNames[4].c_str(), -1}), 6);
    EXPECT_EQ(reads.text(store, progress::IntKey{elsewhere.c_str(), -1}), "6");
}

TEST(RefreshReads, WinCountsAndTheNameFollowEveryWrite) {
    using progress::League;
    engine::MemoryPreferences store;
    engine::MemoryPreferences other;
    RefreshReads reads;
    constexpr std::array<League, 3> kLeagues{League::asian, League::indian, League::world};
    auto check = [&](engine::MemoryPreferences& p, const char* when) {
        // Twice: the second round answers from what the first kept.
        for (int round = 0; round < 2; ++round) {
            for (League league : kLeagues)
                EXPECT_EQ(reads.winCount(p, league), progress::winCount(p, league))
                    << when << static_cast<int>(league);
            EXPECT_EQ(reads.displayName(p), progress::displayName(p)) << when;
        }
    };
    check(store, "at first: ");
    progress::write(store, progress::winCountKey(League::indian), 3);
    check(store, "after a win: ");
    progress::write(store, progress::saveName, std::string("Mira"));
    check(store, "after a name: ");
    // A write of a key the counts do not read still leaves them right.
    progress::write(store, progress::totalXp, 40);
    check(store, "after another key: ");
    // A count read through the key table is the same count.
    EXPECT_EQ(reads.read(store, progress::winCountKey(League::indian)), 3);
    progress::write(store, progress::winCountKey(League::world), 2);
    check(store, "after a read by key: ");
    // Another store is another set of answers.
    progress::write(other, progress::winCountKey(League::asian), 4);
    check(other, "another store: ");
    check(store, "back: ");
    store.deleteAll();
    check(store, "after clearing: ");
}

// A pinned read answers as a fresh read would: after writes, for another key or default
// asked from the same pin, and for one key asked from two pins.
TEST(RefreshReads, PinnedReadsAnswerAsFreshReadsWould) {
    engine::MemoryPreferences store;
    RefreshReads reads;
    const progress::IntKey a{kNames[0].c_str(), -1};
    const progress::IntKey aOther{kNames[0].c_str(), 5};
    const progress::IntKey b{kNames[2].c_str(), -1};
    const progress::FloatKey f{kNames[1].c_str(), -1.0f};
    const progress::FloatKey fOther{kNames[1].c_str(), 2.5f};
    struct Step {
        const char* write;  // the key written before the reads, or nullptr
        int value;
    };
    for (const Step& step :
         {Step{nullptr, 0}, Step{kNames[0].c_str(), 3}, Step{nullptr, 0},
          Step{kNames[2].c_str(), 8}, Step{kNames[1].c_str(), 4}, Step{kNames[0].c_str(), 9}}) {
        if (step.write) {
            if (step.write == kNames[1].c_str())
                store.setFloat(step.write, static_cast<float>(step.value));
            else
                store.setInt(step.write, step.value);
        }
        const std::string when = step.write ? std::string(step.write) : "no write";
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(reads.read(store, a, 0), store.getInt(kNames[0], -1)) << when;
            EXPECT_EQ(reads.read(store, b, 1), store.getInt(kNames[2], -1)) << when;
            EXPECT_EQ(reads.read(store, b, 0), store.getInt(kNames[2], -1)) << when;  // reused
            EXPECT_EQ(reads.read(store, a, 2), store.getInt(kNames[0], -1)) << when;
            EXPECT_EQ(reads.read(store, aOther, 2), store.getInt(kNames[0], 5)) << when;
            EXPECT_EQ(reads.read(store, f, 3), store.getFloat(kNames[1], -1.0f)) << when;
            EXPECT_EQ(reads.read(store, fOther, 3), store.getFloat(kNames[1], 2.5f)) << when;
            EXPECT_EQ(reads.read(store, f, RefreshReads::kPins - 1),
                      store.getFloat(kNames[1], -1.0f))
                << when;
        }
    }
    store.deleteKey(kNames[0]);
    EXPECT_EQ(reads.read(store, a, 0), -1);
    EXPECT_EQ(reads.read(store, aOther, 2), 5);
}

}  // namespace
}  // namespace velmora
