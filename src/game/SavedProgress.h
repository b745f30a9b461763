#pragma once
// Every key of the saved progress in one place: its exact text, its type and the default a
// read returns when the key is missing. Game code reads and writes progress only through
// these, so no key is spelled twice. Also the three small rules built on the keys: the
// current league, the player's display name and a league's win count.
#include <optional>
#include <string>

#include "platform/prefs/Preferences.h"

namespace velmora::progress {

struct IntKey {
    const char* name;
    int readDefault;
};
struct FloatKey {
    const char* name;
    float readDefault;
};
struct StringKey {
    const char* name;
    const char* readDefault;
};

// Profile.
inline constexpr StringKey saveName{"saveName", ""};
inline constexpr StringKey saveNameOppo{"saveNameOppo", ""};
inline constexpr IntKey saveCountry{"saveCountry", 0};
inline constexpr IntKey Enter_Name_Panel{"Enter_Name_Panel", 0};
// Settings and hints.
inline constexpr IntKey sound{"sound", 0};
inline constexpr IntKey help{"help", 0};
inline constexpr IntKey forTutorial{"forTutorial", 0};
// The developer overlay of the match screen: 1 shown, anything else hidden.
inline constexpr IntKey developerOverlay{"developerOverlay", 0};
// Buzzing on the player's hits and points: 0 off, anything else on (on when missing).
inline constexpr IntKey vibration{"vibration", 1};
// One-shot markers between a command and the next refresh.
inline constexpr IntKey friendlyMatch{"friendlyMatch", 0};
inline constexpr IntKey tournamentMatch{"tournamentMatch", 0};
// Leagues: which one is current, and the wins in its tournament (0 to 4).
inline constexpr IntKey asian_league_save{"asian_league_save", 0};
inline constexpr IntKey indian_league_save{"indian_league_save", 0};
inline constexpr IntKey world_league_save{"world_league_save", 0};
inline constexpr IntKey FIRSTWIN{"FIRSTWIN", 0};
inline constexpr IntKey FIRSTWININD{"FIRSTWININD", 0};
inline constexpr IntKey FIRSTWINWORLD{"FIRSTWINWORLD", 0};
// Balances.
inline constexpr IntKey totalcoins{"totalcoins", 0};
inline constexpr IntKey totalXp{"totalXp", 0};
// Skills: shown values (50..100) and levels (0, 2..6).
inline constexpr FloatKey powerPercent{"powerPercent", 0.0f};
inline constexpr FloatKey movementPercent{"movementPercent", 0.0f};
inline constexpr FloatKey technicPercent{"technicPercent", 0.0f};
inline constexpr IntKey value_power{"value_power", 0};
inline constexpr IntKey value_movement{"value_movement", 0};
inline constexpr IntKey value_technic{"value_technic", 0};
// Opponent uniform index for league matches; never written by the game.
inline constexpr IntKey match{"match", 0};

inline int read(const engine::Preferences& p, IntKey k) { return p.getInt(k.name, k.readDefault); }
inline float read(const engine::Preferences& p, FloatKey k) {
    return p.getFloat(k.name, k.readDefault);
}
inline std::string read(const engine::Preferences& p, StringKey k) {
    return p.getString(k.name, k.readDefault);
}
inline void write(engine::Preferences& p, IntKey k, int v) { p.setInt(k.name, v); }
inline void write(engine::Preferences& p, FloatKey k, float v) { p.setFloat(k.name, v); }
inline void write(engine::Preferences& p, StringKey k, const std::string& v) {
    p.setString(k.name, v);
}
inline bool has(const engine::Preferences& p, IntKey k) { return p.hasKey(k.name); }

enum class League { asian, indian, world };

// The league key and the win-count key of a league.
IntKey leagueKey(League league);
IntKey winCountKey(League league);
// The first of asian, indian, world whose league key reads 1; none when no key does.
std::optional<League> currentLeague(const engine::Preferences& p);
// A league's stored number of won matches in the current tournament.
int winCount(const engine::Preferences& p, League league);
// The stored name, or "Player" when it is empty.
std::string displayName(const engine::Preferences& p);
// Adds to a 32-bit balance without wrapping: a sum past the int range stops at its end.
int saturatingAdd(int balance, int amount);

}  // namespace velmora::progress
