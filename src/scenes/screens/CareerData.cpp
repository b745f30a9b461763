// The career's scene data the screens and match set-ups read.
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/screens/ScreenBuilders.h"

namespace velmora::screens {

// The career's scene data: one flag and one uniform per country index in every country
// list (the pictures "flag_<i>" and "uniform_<i>" are painted by the front ends), the
// league opponents' uniforms, the friendly opponents' names, and the strikers' uniforms
// (the shared materials of their bodies).
void fillCareerData(GameManager& gm) {
    constexpr int kCountries = 26;
    constexpr int kLeagueUniforms = 4;
    std::vector<std::string> flags;
    std::vector<std::string> uniforms;
    for (int i = 0; i < kCountries; ++i) {
        flags.push_back("flag_" + std::to_string(i));
        uniforms.push_back("uniform_" + std::to_string(i));
    }
    gm.flags_players = flags;
    gm.all_flags_mainmenu = flags;
    gm.indian_league_flags = flags;
    gm.world_league_flags = flags;
    gm.flagsPlayer_openmatch = flags;
    gm.flagsOpponent_openmatch = flags;
    gm.uniforms_players = uniforms;
    gm.opponentTextures.clear();
    for (int i = 0; i < kLeagueUniforms; ++i)
        gm.opponentTextures.push_back("uniform_" + std::to_string(kCountries + i));
    gm.opponentNames = {"Rasmus Edevane",  "Ilko Varentis", "Bastien Moroy", "Kaito Fenwell",
                        "Dario Lestrange", "Oren Vasquel",  "Tamsin Brook",  "Vito Carrane",
                        "Per Halloway",    "Amir Quenell"};
    for (const bool isPlayer : {true, false}) {
        const engine::GameObject* striker = (isPlayer ? gm.player : gm.opponent).get();
        // The first mesh of a striker is its body, the part that wears the uniform.
        const auto* body =
            striker ? striker->getComponentInChildren<engine::MeshRenderer>() : nullptr;
        (isPlayer ? gm.Player_Material : gm.opponentMaterial) =
            body ? body->sharedMaterial() : nullptr;
    }
}

}  // namespace velmora::screens
