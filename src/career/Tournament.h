#pragma once
// The three leagues as data: for each, its four rounds (the opponent's name and the index
// of the opponent's flag in the league's flag list), plus the careful reads every match
// set-up shares: an entry of a scene list at a stored or drawn index (an index outside the
// list falls back to entry 0, with a log line) and the dressing of a striker's uniform.
// GameManager's set-up operations (Next, tournamentNext, tournament, ...) are in
// Tournament.cpp beside this table.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/SavedProgress.h"

namespace velmora {

class GameManager;

namespace engine {
class Engine;
class Material;
class Random;
}  // namespace engine

class Tournament {
public:
    static constexpr int kRounds = 4;

    struct Round {
        const char* opponent = "";
        int flag = 0;  // index into the league's flag list
    };

    // Round k (1 to 4) of a league; k outside 1..4 reads round 1.
    static const Round& round(progress::League league, int k);
    // "asian", "indian" or "world".
    static const char* leagueName(progress::League league);

    // list[index], or list[0] with a log line naming `what` when the index lies outside the
    // list; nullopt (also logged) when the list is empty.
    static std::optional<std::string> entryAt(const std::vector<std::string>& list, int index,
                                              const char* what);
    // A uniformly drawn index of a list of `count` entries (0 for an empty list).
    static int drawIndex(engine::Random& random, std::size_t count);

    // Puts the texture named `textureName` on `material`; a name the engine's texture table
    // lacks gets a plain white texture of that name there, so one name is one texture.
    static void wearUniform(engine::Engine& engine, engine::Material* material,
                            const std::string& textureName);
    // The name of the texture `material` wears, or empty.
    static std::string uniformOf(const engine::Material* material);

    // Draws an index of `list`; when its entry equals `avoid`, draws once more and keeps
    // the second draw whatever it is.
    static int drawAvoiding(engine::Random& random, const std::vector<std::string>& list,
                            const std::string& avoid);
    // The player's flag from `flags` and uniform from `uniforms_players`, both at
    // "saveCountry"; `what` names the flag list in log lines.
    static void dressPlayer(GameManager& gm, const std::vector<std::string>& flags,
                            const char* what);
    // A random opponent, in this order: a flag of `flags_players` (redrawn once when it is
    // the player's), the player's name by the name rule, a name of `opponentNames`, and a
    // uniform of `uniforms_players` (redrawn once when it is the player's).
    static void dressRandomOpponent(GameManager& gm);
};

}  // namespace velmora
