/*
 * Maps a league to its stored keys and answers from the preferences on each call. Nothing is
 * cached or written here, so a changed preference shows in the next answer.
 */
#include "game/SavedProgress.h"

#include <cstdint>
#include <limits>

namespace velmora::progress {

IntKey leagueKey(League league) {
    switch (league) {
        case League::asian:
            return asian_league_save;
        case League::indian:
            return indian_league_save;
        case League::world:
            return world_league_save;
    }
    // Reached only by a value outside the three enumerators; winCountKey falls back to asian too,
    // so both keys stay on one league.
    return asian_league_save;
}

IntKey winCountKey(League league) {
    switch (league) {
        case League::asian:
            return FIRSTWIN;
        case League::indian:
            return FIRSTWININD;
        case League::world:
            return FIRSTWINWORLD;
    }
    return FIRSTWIN;
}

std::optional<League> currentLeague(const engine::Preferences& p) {
    // List order settles ties: if indian and world both read 1, indian is returned.
    for (League l : {League::asian, League::indian, League::world})
        if (read(p, leagueKey(l)) == 1) return l;
    return std::nullopt;
}

int winCount(const engine::Preferences& p, League league) { return read(p, winCountKey(league)); }

std::string displayName(const engine::Preferences& p) {
    std::string name = read(p, saveName);
    return name.empty() ? std::string("Player") : name;
}

int saturatingAdd(int balance, int amount) {
    // Widened before adding, since int overflow is undefined: 2147483647 + 1 becomes 2147483648
    // here and is then clamped to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace velmora::progress
