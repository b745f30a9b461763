#pragma once
// Where each league's bracket lives on the controller: its three lists (the rounds still to
// come, the rounds' done marks, the covers), its eight player entries (flag image and name
// text), its flag list, start group and champion panel, with the names the scene gives
// them. The per-frame refresh reads the bracket through it and the league screens build
// it through it, so the two always agree on which field is which.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "career/Tournament.h"
#include "game/GameManager.h"
#include "game/SavedProgress.h"

namespace velmora {

class LeagueBracket {
public:
    using PanelRef = engine::Ref<engine::GameObject>;
    using PanelList = std::vector<PanelRef>;

    // Entries of each list the bracket uses: one round mark per round, a cover over each
    // of the player's slots before the champion's, and one player entry per slot.
    static constexpr std::size_t kRounds = Tournament::kRounds;
    static constexpr std::size_t kCovers = 7;
    static constexpr std::size_t kEntries = 8;

    progress::League league = progress::League::asian;
    const char* prefix = "";     // "asian", "indian", "world"
    const char* flagsName = "";  // the flag list's field, for log lines
    PanelList GameManager::*rounds = nullptr;
    PanelList GameManager::*roundHide = nullptr;
    PanelList GameManager::*hideImages = nullptr;
    std::vector<std::string> GameManager::*flags = nullptr;
    PanelRef GameManager::*startGroup = nullptr;
    PanelRef GameManager::*champion = nullptr;
    std::array<engine::Ref<engine::Image> GameManager::*, kEntries> entryFlags{};
    std::array<engine::Ref<engine::Text> GameManager::*, kEntries> entryNames{};

    // The three leagues in the order asian, indian, world.
    static const std::array<LeagueBracket, 3>& all();
    static const LeagueBracket& of(progress::League league);

    // The fields' names, which the scene objects carry: "world_tounament_rounds",
    // "world_tounament_round_hide", "world_tounament_hide_images", and for entry k
    // "world_tournament_myPlayer" / "world_player_name" with "_R<k>" from entry 1 on.
    std::string roundsName() const;
    std::string roundHideName() const;
    std::string hideImagesName() const;
    std::string entryFlagName(std::size_t k) const;
    std::string entryNameName(std::size_t k) const;
};

}  // namespace velmora
