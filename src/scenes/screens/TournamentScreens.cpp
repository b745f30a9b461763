// The tournament screens: the tournament list, the league choice, the three league screens
// (bracket, start panel with the league's flag grid, champion notice) and the match panels
// that announce who plays whom.
#include <algorithm>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "menus/AllTournaments.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "scenes/screens/BalanceChip.h"
#include "scenes/screens/NameField.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

namespace {

// The league screens' flag grids offer the first twelve countries.
constexpr int kLeagueGridFlags = 12;
// A league screen's card is larger than the others: the bracket across its top, under it
// the start panel and, once the league is won, the champion notice in the same place.
// The card fits the shortest canvas a wide phone gives (about 644 units high).
constexpr Vec2 kLeagueCard{1080.0f, 636.0f};
constexpr Vec2 kBracketCentre{0.0f, 154.0f};
constexpr Vec2 kBracketArea{1036.0f, 140.0f};
constexpr Vec2 kLeagueCentre{0.0f, -68.0f};
constexpr Vec2 kLeagueArea{820.0f, 300.0f};
// The league screen's buttons sit this close to the card's bottom, below the start panel.
constexpr float kLeagueButtonsY = -0.5f * kLeagueCard.y + 0.5f * kButton.y + 18.0f;

// One league screen's names and the controller fields its pieces fill.
struct League {
    const char* panel;
    const char* title;
    const char* prefix;
    const char* startGroup;
    engine::Ref<GameObject>* screen;
    engine::Ref<GameObject>* profile;
    engine::Ref<GameObject>* champion;
    engine::Ref<GameObject>* startHide;
    engine::Ref<GameObject>* grid;
    engine::Ref<engine::Image>* selected;
    engine::Ref<GameObject>* changeCountry;
    engine::Ref<GameObject>* start;
    const std::vector<std::string>* flags;
};

void buildTournamentList(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen list = kit.screen(canvas, "alltournamentsPanel", "TOURNAMENTS", kScreenCard);
    kit.frame(*list.card, "tournamentList",
              "Three leagues of four matches each:\nasian, indian and world.", {0.0f, 50.0f},
              {760.0f, 200.0f});
    // The tournament list's own small component; its one key does nothing.
    auto& allTournaments =
        kit.scene().createObject("AllTournaments", list.card).addComponent<AllTournaments>();
    kit.row(*list.card,
            {{"tournamentLeaguesButton",
              "LEAGUES",
              Role::Go,
              {kit.quitKey("allleaguesbtnclickf"),
               {&allTournaments, "tournamentsAllWorkAndOther", std::string("tournamentbtn")}}},
             {"tournamentBackButton", "BACK", Role::Leave, {kit.op("Back")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.alltournamentsPanel = list.root;
}

void buildLeagueChoice(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen leagues = kit.screen(canvas, "allleagues_panel", "CHOOSE A LEAGUE", kScreenCard);
    kit.column(*leagues.card,
               {{"asianLeagueButton", "ASIAN LEAGUE", Role::Go, {kit.key("asianleague")}},
                {"indianLeagueButton", "INDIAN LEAGUE", Role::Go, {kit.key("indianleague")}},
                {"worldLeagueButton", "WORLD LEAGUE", Role::Go, {kit.key("worldleague")}}},
               {0.0f, 140.0f}, kWideButton);
    gm.coins_total_onAllLeagues_panel = &balanceChip(
        kit, *leagues.card, "coins_total_onAllLeagues_panel", Balance::coins, {-120.0f, -140.0f});
    gm.totalXP_AllLeagues_panel = &balanceChip(kit, *leagues.card, "totalXP_AllLeagues_panel",
                                               Balance::xp, {120.0f, -140.0f});
    kit.button(*leagues.card, {"leaguesBackButton", "BACK", Role::Leave, {kit.op("Back")}},
               {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.allleagues_panel = leagues.root;
}

// The bottom row: the asian screen announces its match on the match panel; the start group
// holds the start button, which sets up the next match; Back asks before leaving the
// tournament. Returns the start button.
engine::Button& buildLeagueButtons(ScreenKit& kit, GameObject& card, const League& l) {
    const std::string prefix = l.prefix;
    const float y = kLeagueButtonsY;
    const float step = kButton.x + kGap;
    float x = prefix == "asian" ? -step : -0.5f * step;
    if (prefix == "asian") {
        kit.button(card, {"asianMatchButton", "MATCH", Role::Neutral, {kit.key("showMatchPanel")}},
                   {x, y}, kButton);
        x += step;
    }
    GameObject& startGroup =
        kit.element(card, l.startGroup, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, kButton);
    engine::Button& start = kit.button(
        startGroup, {"startButton_" + prefix + "_league", "START", Role::Go, {kit.op("Next")}}, {},
        kButton);
    x += step;
    kit.button(card, {prefix + "BackButton", "BACK", Role::Leave, {kit.op("Back")}}, {x, y},
               kButton);
    *l.startHide = &startGroup;
    return start;
}

// The league's profile sits between the bracket and the bottom row, so the bracket stays in
// sight while the player enters a name and picks a flag; its flags (or the chosen flag) sit
// in its lower part.
constexpr Vec2 kLeagueProfile{860.0f, 300.0f};
constexpr float kLeagueProfileY = -72.0f;
constexpr float kLeagueFlagsY = -58.0f;

// The league's flag grid: two rows of six, button k showing the league's flag k (league
// entry puts them on again).
GameObject& buildFlagGrid(ScreenKit& kit, GameObject& profile, const League& l, GameManager& gm) {
    const std::string prefix = l.prefix;
    GameObject& grid = kit.element(profile, "all_flags_" + prefix + "_league", {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0.0f, kLeagueFlagsY}, {780.0f, 164.0f});
    constexpr int kColumns = 6;
    constexpr Vec2 kFlagButton{108.0f, 72.0f};
    const int count = std::min<int>(kLeagueGridFlags, static_cast<int>(l.flags->size()));
    for (int i = 0; i < count; ++i) {
        const float fx = (static_cast<float>(i % kColumns) - 2.5f) * (kFlagButton.x + 18.0f);
        const float fy = i < kColumns ? 41.0f : -41.0f;
        GameObject& flag = kit.element(grid, prefix + "Flag" + std::to_string(i), {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {fx, fy}, kFlagButton);
        auto& image = flag.addComponent<engine::Image>();
        image.sprite = (*l.flags)[static_cast<std::size_t>(i)];
        image.preserveAspect = true;
        flag.addComponent<engine::Button>().onClick.addPersistent(&gm, "flag_selected", i);
    }
    return grid;
}

// The league's profile over the bracket: the player's name, the league's flag grid, then
// the chosen flag with CHANGE (the grid again) and SAVE (name and flag into the bracket,
// the profile away), both hidden until a flag is chosen.
void buildStartPanel(ScreenKit& kit, GameObject& card, const League& l, GameManager& gm) {
    const std::string prefix = l.prefix;
    const std::string profileName = prefix + "_profile";
    GameObject& profile = kit.element(card, profileName, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.0f, kLeagueProfileY}, kLeagueProfile);
    // Opaque, so the bracket below does not show through.
    kit.rounded(profile, kLeagueProfile, {kCard.r, kCard.g, kCard.b, 1.0f}, true);
    kit.label(profile, profileName + "Title", "YOUR NAME AND FLAG", {0.0f, 120.0f}, {760.0f, 44.0f},
              kBodyFont + 6, kTitleColor, true);
    kit.label(profile, profileName + "NameCaption", "NAME", {-300.0f, 70.0f}, {140.0f, 40.0f},
              kBodyFont, kBodyColor, true, TextAlignment::MiddleLeft);
    nameField(kit, profile, gm,
              {prefix + "NameField",
               "Type your name",
               "playernameSave",
               {60.0f, 70.0f},
               {560.0f, 52.0f},
               true});
    GameObject& grid = buildFlagGrid(kit, profile, l, gm);
    GameObject& chosen = kit.element(profile, "selected_flag_" + prefix + "_league", {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {-220.0f, kLeagueFlagsY}, {180.0f, 120.0f});
    auto& chosenImage = chosen.addComponent<engine::Image>();
    chosenImage.preserveAspect = true;
    chosenImage.raycastTarget = false;
    // SAVE rides on the chosen flag: it shows exactly when a flag has been chosen.
    kit.button(
        chosen,
        {prefix + "ProfileSave", "SAVE", Role::Confirm, {kit.op("save_enter_name_playerprefs")}},
        {500.0f, 0.0f}, kSmallButton);
    chosen.setActive(false);
    engine::Button& change = kit.button(profile,
                                        {"change_country_button_" + prefix + "_league",
                                         "CHANGE",
                                         Role::Neutral,
                                         {kit.op("changeCountry")}},
                                        {40.0f, kLeagueFlagsY}, kSmallButton);
    change.gameObject().setActive(false);
    *l.profile = &profile;
    *l.grid = &grid;
    *l.selected = &chosenImage;
    *l.changeCountry = &change.gameObject();
}

// The notice over the bracket once the league is won.
void buildChampion(ScreenKit& kit, GameObject& card, const League& l) {
    const std::string championName = std::string(l.prefix) + "_zadudevev_champion_panel";
    GameObject& champion =
        kit.element(card, championName, {0.5f, 0.5f}, {0.5f, 0.5f}, kLeagueCentre, kLeagueArea);
    // Opaque: the start panel it covers does not show through.
    kit.rounded(champion, kLeagueArea, {kCard.r, kCard.g, kCard.b, 1.0f}, true);
    kit.label(champion, championName + "Text", "CHAMPION!", {}, {760.0f, 120.0f}, 72, kAccent,
              true);
    champion.setActive(false);
    *l.champion = &champion;
}

void buildLeagueScreen(ScreenKit& kit, GameObject& canvas, const League& l, GameManager& gm) {
    const Screen s = kit.screen(canvas, l.panel, l.title, kLeagueCard);
    buildBracket(kit, *s.card, l.prefix, gm, kBracketCentre, kBracketArea);
    engine::Button& start = buildLeagueButtons(kit, *s.card, l);
    buildStartPanel(kit, *s.card, l, gm);
    start.gameObject().setActive(false);
    buildChampion(kit, *s.card, l);
    *l.screen = s.root;
    *l.start = &start.gameObject();
}

void buildLeagueScreens(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const League all[] = {
        {"AsiantournamentPanel", "ASIAN LEAGUE", "asian", "start_Button_hide",
         &gm.AsiantournamentPanel, &gm.asian_profile, &gm.asian_zadudevev_champion_panel,
         &gm.start_Button_hide, &gm.all_flags_asian_league, &gm.selected_flag_asian_league,
         &gm.change_country_button_asian_league, &gm.startButton_asian_league,
         &gm.all_flags_mainmenu},
        {"indianTournamentPanel", "INDIAN LEAGUE", "indian", "start_Button_hide_ind",
         &gm.indianTournamentPanel, &gm.indian_profile, &gm.indian_zadudevev_champion_panel,
         &gm.start_Button_hide_ind, &gm.all_flags_indian_league, &gm.selected_flag_indian_league,
         &gm.change_country_button_indian_league, &gm.startButton_indian_league,
         &gm.indian_league_flags},
        {"worldtournamentPanel", "WORLD LEAGUE", "world", "start_Button_hide_world",
         &gm.worldtournamentPanel, &gm.world_profile, &gm.world_zadudevev_champion_panel,
         &gm.start_Button_hide_world, &gm.all_flags_world_league, &gm.selected_flag_world_league,
         &gm.change_country_button_world_league, &gm.startButton_world_league,
         &gm.world_league_flags},
    };
    for (const League& l : all) buildLeagueScreen(kit, canvas, l, gm);
}

// Who plays whom on a match panel: the player's flag and name, "vs", and the opponent.
void playerPlate(ScreenKit& kit, GameObject& card, const std::string& prefix, const char* vs,
                 engine::Ref<Text>& name, engine::Ref<engine::Image>& flag, const char* nameObject,
                 const char* flagObject) {
    GameObject& players = kit.frame(card, prefix + "Players", "", {0.0f, 30.0f}, {600.0f, 150.0f});
    GameObject& f = kit.element(players, flagObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200.0f, 10.0f},
                                {120.0f, 80.0f});
    auto& image = f.addComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    flag = &image;
    Text& shown = kit.label(players, nameObject, "Player", {-200.0f, -50.0f}, {200.0f, 36.0f},
                            kBodyFont, kTitleColor, true);
    shown.overflow = engine::TextOverflow::Ellipsis;  // a long name is cut on screen only
    name = &shown;
    kit.label(players, prefix + "Versus", "vs", {-20.0f, 0.0f}, {80.0f, 50.0f}, kBodyFont + 6,
              kBodyColor, true);
    kit.label(players, prefix + "Opponent", vs, {160.0f, 0.0f}, {260.0f, 50.0f}, kBodyFont + 4,
              kAccent, true);
}

void buildMatchPanels(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen match = kit.screen(canvas, "matchPanel", "NEXT MATCH", kDialogCard);
    playerPlate(kit, *match.card, "matchPanel", "your opponent", gm.matchPanel_player,
                gm.matchPanel_country, "matchPanel_player", "matchPanel_country");
    gm.coins_total_onMatchDetails_panel = &balanceChip(
        kit, *match.card, "coins_total_onMatchDetails_panel", Balance::coins, {-120.0f, -78.0f});
    gm.totalXP_matchDetail_panel =
        &balanceChip(kit, *match.card, "totalXP_matchDetail_panel", Balance::xp, {120.0f, -78.0f});
    kit.row(*match.card,
            {{"matchPanelPlay",
              "PLAY",
              Role::Go,
              {kit.op("tournament"), kit.op("showgameplayobjects")}},
             {"matchPanelBack", "BACK", Role::Leave, {kit.key("backfrommatchtotournament")}}},
            {0.0f, bottomRow(kDialogCard, kButton)}, kButton);
    gm.matchPanel = match.root;

    const Screen round2 = kit.screen(canvas, "round2Panel", "ROUND 2", kDialogCard);
    playerPlate(kit, *round2.card, "round2", "the next opponent", gm.round2_player_name,
                gm.round2_player_country, "round2_player_name", "round2_player_country");
    kit.button(*round2.card, {"round2Next", "NEXT", Role::Go, {kit.key("round2MatchPanel")}},
               {0.0f, bottomRow(kDialogCard, kButton)}, kButton);
    gm.round2Panel = round2.root;

    const Screen round2Match =
        kit.screen(canvas, "matchPanel_Round2", "ROUND 2 MATCH", kDialogCard);
    playerPlate(kit, *round2Match.card, "round2Match", "Taviro", gm.Round2_Match_Panel_text,
                gm.Round2_Match_Panel_image, "Round2_Match_Panel_text", "Round2_Match_Panel_image");
    kit.button(*round2Match.card,
               {"round2MatchPlay",
                "PLAY",
                Role::Go,
                {kit.op("tournament_round2"), kit.op("showgameplayobjects")}},
               {0.0f, bottomRow(kDialogCard, kButton)}, kButton);
    gm.matchPanel_Round2 = round2Match.root;
}

}  // namespace

void buildTournamentScreens(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    buildTournamentList(kit, canvas, gm);
    buildLeagueChoice(kit, canvas, gm);
    buildLeagueScreens(kit, canvas, gm);
    buildMatchPanels(kit, canvas, gm);
}

}  // namespace velmora::screens
