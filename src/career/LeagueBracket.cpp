// The three leagues' brackets as the controller holds them.
#include "career/LeagueBracket.h"

namespace velmora {

// Each row holds pointers to members of GameManager, not the lists themselves, so refreshBrackets
// reads the current lists through its own object with this->*b.rounds. The values are matched to
// fields by position: two lists of the same type, such as the rounds and the round marks, can be
// swapped without a compile error and the wrong one would then be shown. The rows must also stay
// in the order of the League values, because of() uses the value as an index.
const std::array<LeagueBracket, 3>& LeagueBracket::all() {
    // Built on the first call and kept until the program ends, so references into it can be held.
    // In the two arrays of eight, position k is the order of filling: a win count of 2 fills five
    // entries, the one without a suffix and R1 to R4. The flag list's name is written out because
    // the asian one does not start with the league's prefix.
    static const std::array<LeagueBracket, 3> brackets{{
        {progress::League::asian,
         "asian",
         "all_flags_mainmenu",
         &GameManager::asian_tounament_rounds,
         &GameManager::asian_tounament_round_hide,
         &GameManager::asian_tounament_hide_images,
         &GameManager::all_flags_mainmenu,
         &GameManager::start_Button_hide,
         &GameManager::asian_zadudevev_champion_panel,
         {{&GameManager::asian_tournament_myPlayer, &GameManager::asian_tournament_myPlayer_R1,
           &GameManager::asian_tournament_myPlayer_R2, &GameManager::asian_tournament_myPlayer_R3,
           &GameManager::asian_tournament_myPlayer_R4, &GameManager::asian_tournament_myPlayer_R5,
           &GameManager::asian_tournament_myPlayer_R6, &GameManager::asian_tournament_myPlayer_R7}},
         {{&GameManager::asian_player_name, &GameManager::asian_player_name_R1,
           &GameManager::asian_player_name_R2, &GameManager::asian_player_name_R3,
           &GameManager::asian_player_name_R4, &GameManager::asian_player_name_R5,
           &GameManager::asian_player_name_R6, &GameManager::asian_player_name_R7}}},
        {progress::League::indian,
         "indian",
         "indian_league_flags",
         &GameManager::indian_tounament_rounds,
         &GameManager::indian_tounament_round_hide,
         &GameManager::indian_tounament_hide_images,
         &GameManager::indian_league_flags,
         &GameManager::start_Button_hide_ind,
         &GameManager::indian_zadudevev_champion_panel,
         {{&GameManager::indian_tournament_myPlayer, &GameManager::indian_tournament_myPlayer_R1,
           &GameManager::indian_tournament_myPlayer_R2, &GameManager::indian_tournament_myPlayer_R3,
           &GameManager::indian_tournament_myPlayer_R4, &GameManager::indian_tournament_myPlayer_R5,
           &GameManager::indian_tournament_myPlayer_R6,
           &GameManager::indian_tournament_myPlayer_R7}},
         {{&GameManager::indian_player_name, &GameManager::indian_player_name_R1,
           &GameManager::indian_player_name_R2, &GameManager::indian_player_name_R3,
           &GameManager::indian_player_name_R4, &GameManager::indian_player_name_R5,
           &GameManager::indian_player_name_R6, &GameManager::indian_player_name_R7}}},
        {progress::League::world,
         "world",
         "world_league_flags",
         &GameManager::world_tounament_rounds,
         &GameManager::world_tounament_round_hide,
         &GameManager::world_tounament_hide_images,
         &GameManager::world_league_flags,
         &GameManager::start_Button_hide_world,
         &GameManager::world_zadudevev_champion_panel,
         {{&GameManager::world_tournament_myPlayer, &GameManager::world_tournament_myPlayer_R1,
           &GameManager::world_tournament_myPlayer_R2, &GameManager::world_tournament_myPlayer_R3,
           &GameManager::world_tournament_myPlayer_R4, &GameManager::world_tournament_myPlayer_R5,
           &GameManager::world_tournament_myPlayer_R6, &GameManager::world_tournament_myPlayer_R7}},
         {{&GameManager::world_player_name, &GameManager::world_player_name_R1,
           &GameManager::world_player_name_R2, &GameManager::world_player_name_R3,
           &GameManager::world_player_name_R4, &GameManager::world_player_name_R5,
           &GameManager::world_player_name_R6, &GameManager::world_player_name_R7}}},
    }};
    return brackets;
}

// The league's numeric value must be 0 to 2, since the index is not checked.
const LeagueBracket& LeagueBracket::of(progress::League league) {
    return all()[static_cast<std::size_t>(league)];
}

// The spelling follows the member's own, so "asian" gives "asian_tounament_rounds".
// refreshBrackets passes the name to reportShortBracketList, which logs once per name, so it has
// to differ between leagues.
std::string LeagueBracket::roundsName() const { return std::string(prefix) + "_tounament_rounds"; }

std::string LeagueBracket::roundHideName() const {
    return std::string(prefix) + "_tounament_round_hide";
}

std::string LeagueBracket::hideImagesName() const {
    return std::string(prefix) + "_tounament_hide_images";
}

namespace {

// Entry 0 carries no suffix; entries 1 to 7 carry "_R1" to "_R7".
std::string entrySuffix(std::size_t k) { return k == 0 ? std::string() : "_R" + std::to_string(k); }

}  // namespace

// Takes the same k as entryFlags: for "world", 0 gives "world_tournament_myPlayer" and 7 gives
// "world_tournament_myPlayer_R7". Above 7 the text names no entry of the table.
std::string LeagueBracket::entryFlagName(std::size_t k) const {
    return std::string(prefix) + "_tournament_myPlayer" + entrySuffix(k);
}

// Pairs with entryNames[k] in the same way, so 3 for "indian" gives "indian_player_name_R3".
std::string LeagueBracket::entryNameName(std::size_t k) const {
    return std::string(prefix) + "_player_name" + entrySuffix(k);
}

}  // namespace velmora
