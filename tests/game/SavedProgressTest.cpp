// The shared rules on the saved progress: current league, display name, win counts,
// balances that never wrap.
#include <gtest/gtest.h>

#include <limits>

#include "game/SavedProgress.h"
#include "platform/prefs/MemoryPreferences.h"

namespace velmora::progress {
namespace {

// A league counts only when its key reads exactly 1, and the keys are tried in the order asian,
// indian, world. So {0, 1, 1} gives indian although world is set too, and {2, 0, 0} gives no
// league at all.
TEST(SavedProgress, CurrentLeagueIsTheFirstWhoseKeyReadsOne) {
    struct Case {
        int asian, indian, world;
        std::optional<League> expected;
    };
    const Case cases[] = {
        {0, 0, 0, std::nullopt},  {1, 0, 0, League::asian}, {0, 1, 1, League::indian},
        {1, 1, 1, League::asian}, {0, 0, 1, League::world}, {2, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new store for each case, so no key from the case before can decide the result.
        engine::MemoryPreferences p;
        write(p, asian_league_save, c.asian);
        write(p, indian_league_save, c.indian);
        write(p, world_league_save, c.world);
        EXPECT_EQ(currentLeague(p), c.expected) << c.asian << c.indian << c.world;
    }
}

TEST(SavedProgress, NameRuleAndDefaults) {
    engine::MemoryPreferences p;
    EXPECT_EQ(displayName(p), "Player");
    // The fallback name belongs to displayName alone: the plain read of the same unset key still
    // gives an empty string.
    EXPECT_EQ(read(p, saveName), "");
    write(p, saveName, "Ayla");
    EXPECT_EQ(displayName(p), "Ayla");
    EXPECT_EQ(read(p, powerPercent), 0.0f);
    EXPECT_FALSE(has(p, sound));
    write(p, FIRSTWININD, 3);
    EXPECT_EQ(winCount(p, League::indian), 3);
    EXPECT_EQ(winCount(p, League::world), 0);
}

TEST(SavedProgress, BalancesSaturateInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(saturatingAdd(100, 25), 125);
    // The plain sum would pass the largest int by 15, so the result stops at the limit.
    EXPECT_EQ(saturatingAdd(kMax - 10, 25), kMax);
    EXPECT_EQ(saturatingAdd(kMax, kMax), kMax);
    EXPECT_EQ(saturatingAdd(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace velmora::progress
