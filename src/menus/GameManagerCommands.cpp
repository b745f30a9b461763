// GameManager's menu command keys: the two dispatchers `tornament_fun` and
// `tournament_quit_functions`, each a table from an exact, case-sensitive key to its
// steps. A key outside a table does nothing and reports nothing. Keys whose work comes with
// later screens (rewarded video, sharing and store pages) call GameManager's stand-ins at
// the end of this file, which only log.
#include <array>
#include <string>
#include <unordered_map>

#include "career/Tournament.h"
#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/Player.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/share/ShareModule.h"
#include "platform/ui/Image.h"
#include "platform/ui/RefHelpers.h"
#include "platform/ui/Text.h"
#include "services/AdsManagerCode.h"
#include "services/SocialNetworks.h"

namespace velmora {

using progress::League;

namespace {

using PanelRef = engine::Ref<engine::GameObject>;
using Handler = void (*)(GameManager&);
using Table = std::unordered_map<std::string, Handler>;

// "help" once the help button was dismissed; the match markers of a match just started.
constexpr int kHelpDismissed = 2;
// Written under friendlyMatch by "friendlypress" and under tournamentMatch by "tournamentPress";
// openMatchPlay and enterLeague write neither.
constexpr int kMatchStarted = 2;

using engine::setShown;
using engine::setText;
using engine::showing;
using engine::showSprite;

void setAll(const std::vector<PanelRef>& list, bool shown) {
    for (const PanelRef& o : list) setShown(o, shown);
}

// The player's flag: `flags_players` at "saveCountry".
std::optional<std::string> playerFlag(const GameManager& gm) {
    return Tournament::entryAt(gm.flags_players, progress::read(gm.prefs(), progress::saveCountry),
                               "flags_players");
}

// ---- League entry ------------------------------------------------------------------------------

// The widgets league entry sets up, one set per league.
struct LeagueScreen {
    // Names the row for the reader of the table; leagueScreen picks rows by position and does not
    // compare this field.
    League league;
    // The fields from here to flags are pointers to members, not references to objects. They name
    // which GameManager field to use, so one constant table serves whatever instance is passed in,
    // and gm.*s.panel reads that instance's current reference.
    PanelRef GameManager::*panel;
    PanelRef GameManager::*profile;
    std::vector<PanelRef> GameManager::*rounds;
    std::vector<PanelRef> GameManager::*roundHide;
    std::vector<PanelRef> GameManager::*hideImages;
    PanelRef GameManager::*startHide;
    PanelRef GameManager::*champion;
    PanelRef GameManager::*flagGrid;
    engine::Ref<engine::Image> GameManager::*selectedFlag;
    PanelRef GameManager::*changeCountry;
    PanelRef GameManager::*startButton;
    std::vector<std::string> GameManager::*flags;
    const char* event;
};

// Returns the row of widgets for a league from a table built on the first call and kept until the
// program ends, so the reference stays valid. The asian row takes its flags from
// all_flags_mainmenu, while the other two have a flag list of their own.
const LeagueScreen& leagueScreen(League league) {
    static const std::array<LeagueScreen, 3> screens{{
        {League::asian, &GameManager::AsiantournamentPanel, &GameManager::asian_profile,
         &GameManager::asian_tounament_rounds, &GameManager::asian_tounament_round_hide,
         &GameManager::asian_tounament_hide_images, &GameManager::start_Button_hide,
         &GameManager::asian_zadudevev_champion_panel, &GameManager::all_flags_asian_league,
         &GameManager::selected_flag_asian_league, &GameManager::change_country_button_asian_league,
         &GameManager::startButton_asian_league, &GameManager::all_flags_mainmenu,
         "asian_league_clicked"},
        {League::indian, &GameManager::indianTournamentPanel, &GameManager::indian_profile,
         &GameManager::indian_tounament_rounds, &GameManager::indian_tounament_round_hide,
         &GameManager::indian_tounament_hide_images, &GameManager::start_Button_hide_ind,
         &GameManager::indian_zadudevev_champion_panel, &GameManager::all_flags_indian_league,
         &GameManager::selected_flag_indian_league,
         &GameManager::change_country_button_indian_league, &GameManager::startButton_indian_league,
         &GameManager::indian_league_flags, "indian_league_clicked"},
        {League::world, &GameManager::worldtournamentPanel, &GameManager::world_profile,
         &GameManager::world_tounament_rounds, &GameManager::world_tounament_round_hide,
         &GameManager::world_tounament_hide_images, &GameManager::start_Button_hide_world,
         &GameManager::world_zadudevev_champion_panel, &GameManager::all_flags_world_league,
         &GameManager::selected_flag_world_league, &GameManager::change_country_button_world_league,
         &GameManager::startButton_world_league, &GameManager::world_league_flags,
         "world_league_clicked"},
    }};
    // The enumerator's number is the array index, so the rows must stand in the order of League's
    // values: the league numbered 1 gets the second row. A fourth league needs a fourth row and a
    // larger array, as operator[] does not check the bound.
    return screens[static_cast<std::size_t>(league)];
}

// Starts a league from zero and lays out its screen with the flag grid open. The stored state is
// reset first, then the league list is hidden and the widgets named in the league's row are set
// one by one; the panels of the other two leagues are left alone.
void enterLeague(GameManager& gm, League league) {
    engine::Preferences& p = gm.prefs();
    AdsManagerCode::ShowInterstitialAd2();
    GameManager::_isATournament = true;
    progress::write(p, progress::saveName, "Player");
    // Leaves one league key at 1 and the other two at 0: entering the indian league writes asian
    // 0, indian 1, world 0. A newly added league must join this list and the one below, or its old
    // values would survive.
    for (League l : {League::asian, League::indian, League::world})
        progress::write(p, progress::leagueKey(l), l == league ? 1 : 0);
    // All three win counts go to 0, not just the entered league's, so wins in a league left
    // halfway are dropped when another is entered.
    for (League l : {League::asian, League::indian, League::world})
        progress::write(p, progress::winCountKey(l), 0);
    setShown(gm.allleagues_panel, false);

    const LeagueScreen& s = leagueScreen(league);
    setShown(gm.*s.panel, true);
    setShown(gm.*s.profile, true);
    const std::vector<PanelRef>& rounds = gm.*s.rounds;
    // Stops at the shorter of the list and kRounds; panels beyond kRounds keep the state they had.
    for (std::size_t k = 0; k < rounds.size() && k < Tournament::kRounds; ++k)
        setShown(rounds[k], true);
    setAll(gm.*s.roundHide, false);
    setAll(gm.*s.hideImages, true);
    setShown(gm.*s.startHide, true);
    setShown(gm.*s.champion, false);
    setShown(gm.*s.flagGrid, true);
    // The grid's k-th flag button shows the league's flag k.
    if (const engine::GameObject* grid = (gm.*s.flagGrid).get()) {
        const std::vector<std::string>& flags = gm.*s.flags;
        // k counts flags given out, not children: it moves on only when a child has an Image. With
        // the children image, plain object, image, the two images get flags 0 and 1. Images left
        // over once the flags run out keep their sprite.
        std::size_t k = 0;
        for (const engine::GameObject* button : grid->children())
            if (auto* image = button->getComponent<engine::Image>(); image && k < flags.size())
                image->sprite = flags[k++];
    }
    if (engine::Image* chosen = (gm.*s.selectedFlag).get()) chosen->gameObject().setActive(false);
    setShown(gm.*s.changeCountry, false);
    setShown(gm.*s.startButton, false);
    AdsManagerCode::LogEvent(s.event);
}

// ---- Match starts
// --------------------------------------------------------------------------------

void friendlyPress(GameManager& gm) {
    AdsManagerCode::ShowInterstitialAd2();
    GameManager::_isATournament = false;
    // These are statics of Player and outlast a match, so friendlyPress and openMatchPlay both set
    // them afresh; otherwise values from the previous match would carry over.
    Player::hit_value = 1;
    Player::player_hit = true;
    setShown(gm.ModeSelection, false);
    setShown(gm.gamePlayUI, true);
    Tournament::dressPlayer(gm, gm.flags_players, "flags_players");
    Tournament::dressRandomOpponent(gm);
    progress::write(gm.prefs(), progress::friendlyMatch, kMatchStarted);
    AdsManagerCode::LogEvent("practive_match_clicked");
}

// Starts a match between the two sides chosen on the open match screen. It resembles
// friendlyPress, but takes the flags from the two open match indices, draws a uniform for each
// side, fills in both names, and stores no match marker.
void openMatchPlay(GameManager& gm) {
    engine::Preferences& p = gm.prefs();
    engine::Engine& engine = gm.gameObject().scene().engine();
    gm.HideRectBannerAd();
    GameManager::_isATournament = false;
    Player::hit_value = 1;
    Player::player_hit = true;
    setShown(gm.openmatch_panel, false);
    setShown(gm.gamePlayUI, true);
    showSprite(gm.player_f, Tournament::entryAt(gm.flagsPlayer_openmatch, gm.playercount_openmatch,
                                                "flagsPlayer_openmatch"));
    // Only the uniform is random; the flag above follows the chosen index. If entryAt yields
    // nothing, the material is left as it is. The opponent's draw below uses the same list and is
    // not compared with this one, so both sides can end up in the same uniform.
    if (auto u = Tournament::entryAt(gm.uniforms_players,
                                     Tournament::drawIndex(gm.random(), gm.uniforms_players.size()),
                                     "uniforms_players"))
        Tournament::wearUniform(engine, gm.Player_Material.get(), *u);
    showSprite(gm.opponent_f,
               Tournament::entryAt(gm.flagsOpponent_openmatch, gm.opponentcount_openmatch,
                                   "flagsOpponent_openmatch"));
    if (auto u = Tournament::entryAt(gm.uniforms_players,
                                     Tournament::drawIndex(gm.random(), gm.uniforms_players.size()),
                                     "uniforms_players"))
        Tournament::wearUniform(engine, gm.opponentMaterial.get(), *u);
    setText(gm.showPlayerName, progress::displayName(p));
    const std::string opponent = progress::read(p, progress::saveNameOppo);
    setText(gm.opponentName, opponent.empty() ? std::string("Opponent") : opponent);
    gm.showgameplayobjects();
}

// ---- Leaving and going on in a tournament
// ----------------------------------------------------------

void quitTournamentYes(GameManager& gm) {
    engine::Preferences& p = gm.prefs();
    // Read before anything closes: resetMethod and CloseAllPanelActiveOne below may change what is
    // showing, and the ad at the end depends on where the quit came from.
    const bool fromDialog = showing(gm.dialogs.youWinDialog) || showing(gm.dialogs.pauseDialog);
    gm.resetMethod();
    gm.time().timeScale = 1.0f;
    // The world league's keys stay as they are here; league entry or a restart clears them.
    progress::write(p, progress::saveName, "Player");
    progress::write(p, progress::asian_league_save, 0);
    progress::write(p, progress::FIRSTWIN, 0);
    progress::write(p, progress::indian_league_save, 0);
    progress::write(p, progress::FIRSTWININD, 0);
    GameManager::tournament_counter_int = 0;
    gm.CloseAllPanelActiveOne(gm.allleagues_panel.get());
    gm.HideRectBannerAd();
    // A quit from a league screen shows no ad; one from the win or pause dialog does.
    if (fromDialog) AdsManagerCode::ShowInterstitialAd2();
}

// Takes the player back to where the quit was asked. The league panels are tested in the order
// asian, indian, world, and the first one showing is made the active panel; if none shows, the win
// or pause dialog is the place to return to.
void quitTournamentNo(GameManager& gm) {
    if (showing(gm.AsiantournamentPanel)) {
        gm.CloseAllPanelActiveOne(gm.AsiantournamentPanel.get());
    } else if (showing(gm.indianTournamentPanel)) {
        gm.CloseAllPanelActiveOne(gm.indianTournamentPanel.get());
    } else if (showing(gm.worldtournamentPanel)) {
        gm.CloseAllPanelActiveOne(gm.worldtournamentPanel.get());
    } else {
        setShown(gm.tournament_Quit_panel, false);
        // The win dialog is chosen if it is still showing; in every other case the pause dialog
        // comes up, so one of the two follows the closed question.
        setShown(
            showing(gm.dialogs.youWinDialog) ? gm.dialogs.youWinDialog : gm.dialogs.pauseDialog,
            true);
    }
    gm.HideRectBannerAd();
}

// Goes on from a finished round to the current league's screen. Unlike quitTournamentYes and
// tournamentLost it resets no league key or win count, so the league can continue.
void nextTournament(GameManager& gm) {
    gm.time().timeScale = 1.0f;
    gm.HideRectBannerAd();
    gm.showgameplayobjects();
    // With no current league the panels stay as they are; otherwise the league found picks its
    // row, and that row's panel becomes the active one.
    if (const std::optional<League> league = progress::currentLeague(gm.prefs()))
        gm.CloseAllPanelActiveOne((gm.*leagueScreen(*league).panel).get());
}

void tournamentLost(GameManager& gm) {
    engine::Preferences& p = gm.prefs();
    gm.HideRectBannerAd();
    gm.resetMethod();
    progress::write(p, progress::saveName, "Player");
    // A loss ends league play altogether: the key and win count of all three leagues go to 0, so
    // no league is left marked as running.
    for (League l : {League::asian, League::indian, League::world}) {
        progress::write(p, progress::leagueKey(l), 0);
        progress::write(p, progress::winCountKey(l), 0);
    }
    // The counter is a static of GameManager, apart from the preferences, so it has to be reset
    // separately; quitTournamentYes does the same.
    GameManager::tournament_counter_int = 0;
    setShown(gm.dialogs.youLoseDialog_tournament, false);
    gm.CloseAllPanelActiveOne(gm.allleagues_panel.get());
}

// ---- The tables
// ----------------------------------------------------------------------------------------

void nothing(GameManager&) {}

// Built once, on the first call. Each handler is a plain function pointer, so the lambdas must not
// capture and reach everything through the GameManager passed in, whose members used here must be
// public. If a key were listed twice the map would keep just one entry and give no error, so keys
// must stay unique.
const Table& tornamentFunTable() {
    static const Table table{
        // Mode selection and its sub-panels.
        {"friendlypress", &friendlyPress},
        {"openmatchplay", &openMatchPlay},
        {"practicematchbool",
         [](GameManager&) { GameManager::losepracticeyaopenchallengematch = true; }},
        {"openchallengematchbool",
         [](GameManager&) { GameManager::losepracticeyaopenchallengematch = false; }},
        {"changecontrol",
         [](GameManager& gm) {
             // A toggle: two presses bring back the former setting. It also sets the time scale to
             // 1, so changing the control lets a stopped game run.
             gm.changeC = !gm.changeC;
             gm.time().timeScale = 1.0f;
         }},
        {"profile_edit_btn_press",
         [](GameManager& gm) {
             // The editor opens when a name is stored and the label does not read "Player", the
             // name that enterLeague, quitTournamentYes and tournamentLost store. A missing label
             // does not block it: the outcome then depends on the stored name only.
             const engine::Text* shown = gm.tournamnet_player_name.get();
             if (!progress::read(gm.prefs(), progress::saveName).empty() &&
                 !(shown && shown->text == "Player"))
                 gm.openProfileEditor();
         }},
        // The profile screen and its sub-panels.
        {"enternameback",
         [](GameManager& gm) {
             // Goes back one layer at a time. An open error panel is closed in passing; then, if
             // the video panel is open, the name panel replaces it and the return keeps the player
             // on this screen. Only without a video panel does it leave for mode selection.
             if (showing(gm.network_error_panel)) setShown(gm.network_error_panel, false);
             if (showing(gm.rewarded_video_panel)) {
                 setShown(gm.rewarded_video_panel, false);
                 setShown(gm.enter_name_panel, true);
                 return;
             }
             setShown(gm.ModeSelection, true);
             setShown(gm.EnterName, false);
         }},
        {"error_panel_back",
         [](GameManager& gm) {
             setShown(gm.network_error_panel, false);
             setShown(gm.rewarded_video_panel, true);
         }},
        {"tournamnet_panel",
         [](GameManager& gm) {
             setShown(gm.EnterName, false);
             setShown(gm.alltournamentsPanel, true);
         }},
        {"showcoins_panel",
         [](GameManager& gm) {
             setShown(gm.EnterName, false);
             setShown(gm.coinsShow_panel, true);
         }},
        {"gift_btn",
         [](GameManager& gm) {
             setShown(gm.EnterName, false);
             setShown(gm.gift_panel, true);
         }},
        {"gift_btn_back",
         [](GameManager& gm) {
             setShown(gm.EnterName, true);
             setShown(gm.gift_panel, false);
         }},
        {"gift_error_back",
         [](GameManager& gm) {
             setShown(gm.error_gift_panel, false);
             setShown(gm.gift_panel, true);
         }},
        {"rewarded_video_gift",
         [](GameManager& gm) {
             GameManager::rewardonotherpanel = true;
             gm.ShowRewardedSecondaryAd();
         }},
        {"saved_name_btn", [](GameManager& gm) { gm.savedNameEditor(); }},
        {"saved_country_btn", [](GameManager& gm) { gm.savedCountryEditor(); }},
        // The tournament and league screens.
        {"tournamentPress",
         [](GameManager& gm) {
             // Opens the tournament list and stores the started marker, but picks no league; that
             // is left to the three league keys below, which run enterLeague.
             GameManager::_isATournament = true;
             gm.CloseAllPanelActiveOne(gm.alltournamentsPanel.get());
             progress::write(gm.prefs(), progress::tournamentMatch, kMatchStarted);
         }},
        {"asianleague", [](GameManager& gm) { enterLeague(gm, League::asian); }},
        {"indianleague", [](GameManager& gm) { enterLeague(gm, League::indian); }},
        {"worldleague", [](GameManager& gm) { enterLeague(gm, League::world); }},
        {"tournamentback",
         [](GameManager& gm) {
             setShown(gm.AsiantournamentPanel, false);
             setShown(gm.EnterName, true);
         }},
        {"showMatchPanel",
         [](GameManager& gm) {
             setText(gm.matchPanel_player, progress::displayName(gm.prefs()));
             showSprite(gm.matchPanel_country, playerFlag(gm));
             setShown(gm.AsiantournamentPanel, false);
             setShown(gm.matchPanel, true);
         }},
        {"backfrommatchtotournament",
         [](GameManager& gm) {
             setShown(gm.matchPanel, false);
             setShown(gm.AsiantournamentPanel, true);
         }},
        {"nextfor_round2",
         [](GameManager& gm) {
             setShown(gm.dialogs.SecondRoundPanel, false);
             setShown(gm.round2Panel, true);
             setText(gm.round2_player_name, progress::read(gm.prefs(), progress::saveName));
             showSprite(gm.round2_player_country, playerFlag(gm));
         }},
        {"round2MatchPanel",
         [](GameManager& gm) {
             setText(gm.Round2_Match_Panel_text, progress::read(gm.prefs(), progress::saveName));
             showSprite(gm.Round2_Match_Panel_image, playerFlag(gm));
             setShown(gm.round2Panel, false);
             setShown(gm.matchPanel_Round2, true);
         }},
        // The match-end dialogs.
        {"rewarded_video_double_reward",
         [](GameManager& gm) {
             // Set first, because ShowRewardedSecondaryAd words its log line by this flag.
             GameManager::doublerewardbool = true;
             gm.ShowRewardedSecondaryAd();
         }},
        {"back_lose_rewarded_video_dialog",
         [](GameManager& gm) {
             setShown(gm.dialogs.youLoseDialog, true);
             setShown(gm.dialogs.restart_not_enough_dialog, false);
         }},
        {"restart_dialog_backbtn",
         [](GameManager& gm) { setShown(gm.dialogs.restart_not_enough_dialog, false); }},
        {"error_dialog_backbtn",
         [](GameManager& gm) {
             setShown(gm.dialogs.restart_networkError_dialog, false);
             setShown(gm.dialogs.restart_not_enough_dialog, true);
         }},
        {"back_lose_error_dialog",
         [](GameManager& gm) {
             setShown(gm.dialogs.restart_networkError_dialog, false);
             setShown(gm.dialogs.restart_not_enough_dialog, true);
         }},
        // The skill steps.
        {"power_enhance", [](GameManager& gm) { gm.enhanceSkill("power_enhance"); }},
        {"movement_enhance", [](GameManager& gm) { gm.enhanceSkill("movement_enhance"); }},
        {"technic_enhance", [](GameManager& gm) { gm.enhanceSkill("technic_enhance"); }},
        // The shop: the three requests are opened by the next refresh.
        {"store_btn_press", [](GameManager& gm) { gm.store_mainmenu_btn = true; }},
        {"store_btn_press_modeSelect", [](GameManager& gm) { gm.store_modeselection_btn = true; }},
        {"store_btn_press_entername", [](GameManager& gm) { gm.store_entername_btn = true; }},
        {"store_back_btn", [](GameManager& gm) { setShown(gm.store_panel, false); }},
        // Sharing and the store pages.
        {"share_us_game", [](GameManager& gm) { gm.openExternalPage("share_us_game"); }},
        {"rate_us_game", [](GameManager& gm) { gm.openExternalPage("rate_us_game"); }},
        {"more_game", [](GameManager& gm) { gm.openExternalPage("more_game"); }},
        {"promoslot1", [](GameManager& gm) { gm.openExternalPage("promoslot1"); }},
        {"promoslot2", [](GameManager& gm) { gm.openExternalPage("promoslot2"); }},
        {"promoslot3", [](GameManager& gm) { gm.openExternalPage("promoslot3"); }},
        {"promoslot4", [](GameManager& gm) { gm.openExternalPage("promoslot4"); }},
        {"promoslot5", [](GameManager& gm) { gm.openExternalPage("promoslot5"); }},
        {"promoslot6", [](GameManager& gm) { gm.openExternalPage("promoslot6"); }},
        // Recognised, and they do nothing.
        {"back_lose_rewarded_video_btn", &nothing},
        {"rewarded_video_onLose_dialog", &nothing},
        {"rewarded_video_demo", &nothing},
        {"rewarded_video_123_demo", &nothing},
    };
    return table;
}

// The second table has its own set of keys: "yes" and "no" mean something here and nothing to
// tornament_fun. Handlers follow the same rules as in the first table.
const Table& tournamentQuitTable() {
    static const Table table{
        {"allleaguesbtnclickf",
         [](GameManager& gm) {
             gm.CloseAllPanelActiveOne(gm.allleagues_panel.get());
             AdsManagerCode::LogEvent("allleagues_btn_clicked");
         }},
        {"openmatchbtnclickf",
         [](GameManager& gm) {
             gm.CloseAllPanelActiveOne(gm.openmatch_panel.get());
             AdsManagerCode::LogEvent("open_match_clicked");
         }},
        {"yes", &quitTournamentYes},
        {"no", &quitTournamentNo},
        {"next_tournament", &nextTournament},
        {"tournament_lose_panel_button", &tournamentLost},
        {"quit_button_show",
         [](GameManager& gm) {
             // Both answers to the quit question, quitTournamentYes and quitTournamentNo, call
             // HideRectBannerAd, the counterpart of the banner call made here.
             AdsManagerCode::ShowRectBannerAd(AdPosition::BottomLeft);
             gm.Quit();
         }},
        {"help_btn",
         [](GameManager& gm) {
             setShown(gm.help_btn, false);
             progress::write(gm.prefs(), progress::help, kHelpDismissed);
         }},
        {"privacy_policy", [](GameManager& gm) { setShown(gm.privacypolicy, true); }},
        {"privacy_policy_close", [](GameManager& gm) { setShown(gm.privacypolicy, false); }},
        {"player_left_btn", [](GameManager& gm) { gm.stepOpenMatchPicker(true, -1); }},
        {"player_right_btn", [](GameManager& gm) { gm.stepOpenMatchPicker(true, 1); }},
        {"opponent_left_btn", [](GameManager& gm) { gm.stepOpenMatchPicker(false, -1); }},
        {"opponent_right_btn", [](GameManager& gm) { gm.stepOpenMatchPicker(false, 1); }},
    };
    return table;
}

void dispatch(const Table& table, GameManager& gm, const std::string& key) {
    // find leaves the table untouched; operator[] would insert an empty handler for an unknown key
    // and cannot be used on a const map at all.
    const auto it = table.find(key);
    if (it != table.end()) it->second(gm);
}

}  // namespace

// ---- The dispatchers
// -----------------------------------------------------------------------------

void GameManager::tornament_fun(const std::string& param) {
    dispatch(tornamentFunTable(), *this, param);
}

void GameManager::tournament_quit_functions(const std::string& pass) {
    dispatch(tournamentQuitTable(), *this, pass);
}

// True for each key in the table, including those mapped to nothing, so "rewarded_video_demo" is
// known although it has no effect.
bool GameManager::tornamentFunKnows(const std::string& key) {
    return tornamentFunTable().contains(key);
}

bool GameManager::tournamentQuitFunctionsKnows(const std::string& key) {
    return tournamentQuitTable().contains(key);
}

// ---- Stand-ins for later work
// ----------------------------------------------------------------------

// The shop's skill step (src/career/Skills.cpp).
void GameManager::enhanceSkill(const std::string& key) { skillStep(key); }

// Hands over to the services controller's rewarded video.
void GameManager::ShowRewardedSecondaryAd() {
    engine::logInfo(std::string("GameManager.ShowRewardedSecondaryAd: requested (") +
                    (doublerewardbool ? "double reward" : "gift") + ")");
    AdsManagerCode::ShowRewardedSecondaryAd();
}

// "share_us_game" offers the share text with the store link; the other keys open their
// page ("rate_us_game", "more_game", "promoslot1".."promoslot6"). A key without an address
// opens nothing.
void GameManager::openExternalPage(const std::string& key) {
    engine::logInfo("GameManager.openExternalPage: " + key);
    engine::ShareModule* share = engine::shareOf(gameObject().scene().engine());
    // Without a share module nothing opens, and the log line above is the one trace this function
    // leaves.
    if (!share) return;
    if (key == "share_us_game") {
        // This key is not an address name: the link is looked up as "share_link". The return keeps
        // the key from falling through to the page lookup below.
        SocialNetworks::ShareURL(SocialNetworks::kShareTitle, share->address("share_link"));
        return;
    }
    // Here the command key doubles as the address name, so "promoslot3" needs an address stored
    // under "promoslot3".
    const std::string address = share->address(key);
    if (address.empty()) {
        engine::logWarning("GameManager.openExternalPage: no address for '" + key + "'");
        return;
    }
    share->opener().open(address);
}

}  // namespace velmora
