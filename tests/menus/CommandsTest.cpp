// The command keys: every key of the three dispatchers is known and near-misses are not,
// league entry, the friendly and open-match starts, "yes", "no", "next_tournament",
// "tournament_lose_panel_button", and the small panel keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/CareerFixture.h"
#include "game/SavedProgress.h"
#include "match/Player.h"
#include "menus/AllTournaments.h"
#include "services/AdsManagerCode.h"

namespace velmora::test {
namespace {

using progress::League;

// These tests send string keys to the game manager's two dispatchers and compare the outcome with
// what was set up: which panels show, what progress is stored, the static tournament fields, the
// time scale and the counts of ad and event calls. Two key lists drive the check that a key
// belongs to one dispatcher, and a snapshot of object flags and stored values shows that unknown
// keys change nothing. Tests first put the state into the opposite of what they expect, so a key
// that did nothing would fail. Keys that just swap two panels share one parameterised test.
const std::vector<std::string> kTornamentFunKeys = {"friendlypress",
                                                    "openmatchplay",
                                                    "practicematchbool",
                                                    "openchallengematchbool",
                                                    "changecontrol",
                                                    "profile_edit_btn_press",
                                                    "enternameback",
                                                    "error_panel_back",
                                                    "tournamnet_panel",
                                                    "showcoins_panel",
                                                    "gift_btn",
                                                    "gift_btn_back",
                                                    "gift_error_back",
                                                    "rewarded_video_gift",
                                                    "saved_name_btn",
                                                    "saved_country_btn",
                                                    "tournamentPress",
                                                    "asianleague",
                                                    "indianleague",
                                                    "worldleague",
                                                    "tournamentback",
                                                    "showMatchPanel",
                                                    "backfrommatchtotournament",
                                                    "nextfor_round2",
                                                    "round2MatchPanel",
                                                    "rewarded_video_double_reward",
                                                    "back_lose_rewarded_video_dialog",
                                                    "restart_dialog_backbtn",
                                                    "error_dialog_backbtn",
                                                    "back_lose_error_dialog",
                                                    "power_enhance",
                                                    "movement_enhance",
                                                    "technic_enhance",
                                                    "store_btn_press",
                                                    "store_btn_press_modeSelect",
                                                    "store_btn_press_entername",
                                                    "store_back_btn",
                                                    "share_us_game",
                                                    "rate_us_game",
                                                    "more_game",
                                                    "promoslot1",
                                                    "promoslot2",
                                                    "promoslot3",
                                                    "promoslot4",
                                                    "promoslot5",
                                                    "promoslot6",
                                                    "back_lose_rewarded_video_btn",
                                                    "rewarded_video_onLose_dialog",
                                                    "rewarded_video_demo",
                                                    "rewarded_video_123_demo"};

// Must share no entry with the list above, since each key is also required to be unknown to the
// other dispatcher. The check runs from the lists to the dispatchers, so a new command is covered
// once it is added to the right list by hand.
const std::vector<std::string> kQuitKeys = {"allleaguesbtnclickf",
                                            "openmatchbtnclickf",
                                            "yes",
                                            "no",
                                            "next_tournament",
                                            "tournament_lose_panel_button",
                                            "quit_button_show",
                                            "help_btn",
                                            "privacy_policy",
                                            "privacy_policy_close",
                                            "player_left_btn",
                                            "player_right_btn",
                                            "opponent_left_btn",
                                            "opponent_right_btn"};

class Commands : public CareerFixture {
protected:
    // The manager is woken before a test writes anything, so stored values and panels set in a
    // test body are first seen by the command under test and not by the start-up.
    void SetUp() override {
        CareerFixture::SetUp();
        wake();
    }

    // Every object's own active flag and every stored value, to see that nothing changed.
    std::string snapshot() {
        // Builds one string to compare before and after. An active object "a" and a stored number
        // k of 1 would give "a+k=1;", so a flipped flag or a new, missing or changed value makes
        // the strings differ. Own flags are used because an object under a hidden parent could
        // otherwise change unnoticed.
        std::string out;
        for (const auto& o : engine.scene().objects())
            out += o->name() + (o->activeSelf() ? "+" : "-");
        for (const auto& [key, value] : prefs().snapshot())
            out += key + "=" +
                   std::visit(
                       [](const auto& v) {
                           // The stored value is a variant, and the lambda is compiled for each
                           // alternative. The choice has to be made at compile time because
                           // std::to_string has no overload for a string.
                           if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                               return v;
                           else
                               return std::to_string(v);
                       },
                       value) +
                   ";";
        // These live outside both the scene and the stored values, so they are appended by hand;
        // the flag comes out as 0 or 1.
        return out + std::to_string(GameManager::_isATournament) +
               std::to_string(GameManager::tournament_counter_int) +
               std::to_string(engine.time().timeScale);
    }
};

// ---- The key sets -----------------------------------------------------------------------------

TEST_F(Commands, EveryKeyIsKnownToItsOwnDispatcherOnly) {
    // Asked both ways: a key known to both dispatchers would fail here even if each handled it
    // well.
    for (const std::string& key : kTornamentFunKeys) {
        EXPECT_TRUE(GameManager::tornamentFunKnows(key)) << key;
        EXPECT_FALSE(GameManager::tournamentQuitFunctionsKnows(key)) << key;
    }
    for (const std::string& key : kQuitKeys) {
        EXPECT_TRUE(GameManager::tournamentQuitFunctionsKnows(key)) << key;
        EXPECT_FALSE(GameManager::tornamentFunKnows(key)) << key;
    }
    EXPECT_TRUE(AllTournaments::knows("tournamentbtn"));
    EXPECT_FALSE(AllTournaments::knows("yes"));
}

TEST_F(Commands, NearMissesDoNothing) {
    // A stored league and two open panels give a wrongly accepted key something to disturb; an
    // unchanged default state would prove less.
    progress::write(prefs(), progress::world_league_save, 1);
    gm->worldtournamentPanel->setActive(true);
    gm->dialogs.youLoseDialog_tournament->setActive(true);
    const std::string before = snapshot();
    const int events = AdsManagerCode::LogEvent_calls;
    // Matching is exact: a capital letter, a leading or a trailing space is enough to miss. "yes"
    // is a real key of the other dispatcher and must be ignored here, as must the empty string.
    for (const std::string key : {"Friendlypress", "friendlypress ", "WORLDLEAGUE", " worldleague",
                                  "tournament_quit_functions", "yes", ""}) {
        EXPECT_FALSE(GameManager::tornamentFunKnows(key)) << key;
        gm->tornament_fun(key);
    }
    // The same for the quit keys, with "friendlypress" as the key that belongs to the other side.
    for (const std::string key : {"Yes", "yes ", "No", "next_Tournament", "friendlypress", ""}) {
        EXPECT_FALSE(GameManager::tournamentQuitFunctionsKnows(key)) << key;
        gm->tournament_quit_functions(key);
    }
    EXPECT_EQ(snapshot(), before);
    // The snapshot does not cover event calls, so their count is compared separately.
    EXPECT_EQ(AdsManagerCode::LogEvent_calls, events);
}

// ---- League entry -------------------------------------------------------------------------------

TEST_F(Commands, WorldLeagueEntryClearsTheOthersAndSetsUpItsScreen) {
    // Leftovers of another league, with wins in two of them, so that the zeros checked below are
    // the work of the entry and not the starting values.
    progress::write(prefs(), progress::asian_league_save, 1);
    progress::write(prefs(), progress::FIRSTWIN, 3);
    progress::write(prefs(), progress::FIRSTWINWORLD, 2);
    progress::write(prefs(), progress::saveName, "Ana");
    // League entry leaves this counter at 2, unlike "yes" and the lose panel's button, which put
    // it back to 0.
    GameManager::tournament_counter_int = 2;
    gm->allleagues_panel->setActive(true);
    // Switched on beforehand because entry has to hide the chosen flag and the start button again
    // until a country is picked anew.
    gm->selected_flag_world_league->gameObject().setActive(true);
    gm->startButton_world_league->setActive(true);

    gm->tornament_fun("worldleague");
    EXPECT_TRUE(GameManager::_isATournament);
    // Entry also discards the stored name: "Ana" becomes the default "Player".
    EXPECT_EQ(progress::read(prefs(), progress::saveName), "Player");
    EXPECT_EQ(progress::read(prefs(), progress::world_league_save), 1);
    EXPECT_EQ(progress::read(prefs(), progress::asian_league_save), 0);
    EXPECT_EQ(progress::read(prefs(), progress::indian_league_save), 0);
    // The world league's own 2 wins go as well, so entering a league starts it over even though
    // its save key is then set to 1.
    for (League l : {League::asian, League::indian, League::world})
        EXPECT_EQ(progress::winCount(prefs(), l), 0);
    EXPECT_EQ(GameManager::tournament_counter_int, 2);  // untouched
    EXPECT_FALSE(shown(gm->allleagues_panel));
    EXPECT_TRUE(shown(gm->worldtournamentPanel));
    EXPECT_TRUE(shown(gm->world_profile));
    // Of the seven round objects 0 to 4 and 6 are on and 5 is off: the first four by i < 4, then 4
    // and 6 by being even. The hide objects are all off and the hide images all on, whatever the
    // index.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(gm->world_tounament_rounds[i]->activeSelf(), i < 4 || i % 2 == 0) << i;
        EXPECT_FALSE(gm->world_tounament_round_hide[i]->activeSelf()) << i;
        EXPECT_TRUE(gm->world_tounament_hide_images[i]->activeSelf()) << i;
    }
    EXPECT_TRUE(shown(gm->start_Button_hide_world));
    EXPECT_FALSE(shown(gm->world_zadudevev_champion_panel));
    EXPECT_TRUE(shown(gm->all_flags_world_league));
    EXPECT_FALSE(gm->selected_flag_world_league->gameObject().activeSelf());
    EXPECT_FALSE(shown(gm->change_country_button_world_league));
    EXPECT_FALSE(shown(gm->startButton_world_league));
    EXPECT_EQ(events(), std::vector<std::string>{"world_league_clicked"});
    EXPECT_EQ(AdsManagerCode::ShowInterstitialAd2_calls, 1);
}

// ---- Match starts -------------------------------------------------------------------------------

TEST_F(Commands, FriendlyPressWithOneFlagRedrawsOnceAndStaysEqual) {
    gm->flags_players = {"only"};
    // With a single flag the redraw must give the same one again, so it is tried once and the tie
    // accepted; repeating until the flags differ would not end.
    engine.random().scriptInts({0, 0, 2, 5});  // flag, its redraw, name, uniform
    // Set so that the start of a friendly match can be seen to clear it.
    GameManager::_isATournament = true;
    gm->ModeSelection->setActive(true);
    gm->tornament_fun("friendlypress");
    EXPECT_FALSE(GameManager::_isATournament);
    EXPECT_EQ(Player::hit_value, 1);
    EXPECT_TRUE(Player::player_hit);
    EXPECT_EQ(sprite(gm->player_f), "only");
    EXPECT_EQ(sprite(gm->opponent_f), "only");
    // Name2 shows the position in the script: without a redraw the name would have taken the
    // second 0, and with two redraws it would have taken the 5.
    EXPECT_EQ(textOf(gm->opponentName), "Name2");  // the redraw used exactly one draw
    EXPECT_EQ(uniform(gm->opponentMaterial), "uni_5");
    // The player's uniform takes no random number; the four scripted ones are used up by the
    // rival's flag, its redraw, the name and the rival's uniform.
    EXPECT_EQ(uniform(gm->Player_Material), "uni_0");
    EXPECT_EQ(textOf(gm->showPlayerName), "Player");
    EXPECT_FALSE(shown(gm->ModeSelection));
    EXPECT_TRUE(shown(gm->gamePlayUI));
    EXPECT_EQ(progress::read(prefs(), progress::friendlyMatch), 2);
    EXPECT_EQ(events(), std::vector<std::string>{"practive_match_clicked"});
}

TEST_F(Commands, OpenMatchWithEmptyNamesShowsPlayerAndOpponent) {
    // Stored but empty, which is not the same as missing; the fallback has to cover it.
    progress::write(prefs(), progress::saveName, "");
    // Two different numbers, so that flags taken from the wrong side's counter would show: 2 must
    // lead to pick_2 and 5 to rival_5.
    gm->playercount_openmatch = 2;
    gm->opponentcount_openmatch = 5;
    gm->openmatch_panel->setActive(true);
    gm->tornament_fun("openmatchplay");
    EXPECT_EQ(textOf(gm->showPlayerName), "Player");
    EXPECT_EQ(textOf(gm->opponentName), "Opponent");
    EXPECT_EQ(sprite(gm->player_f), "pick_2");
    EXPECT_EQ(sprite(gm->opponent_f), "rival_5");
    EXPECT_FALSE(shown(gm->openmatch_panel));
    EXPECT_TRUE(shown(gm->gamePlayUI));
    // The start also has to switch on the objects of the court, not just the playing screen.
    for (const engine::GameObject* o : gameplay) EXPECT_TRUE(o->activeSelf());
}

// ---- Leaving, going on, losing
// --------------------------------------------------------------------

struct YesCase {
    const char* name;
    const char* dialog;  // "win", "pause" or "" (the prompt over a league screen)
    // Expected number of interstitial requests: 1 when leaving from a match dialog, 0 when leaving
    // from a league screen.
    int interstitials;
};

// GoogleTest finds this by argument lookup and prints the name for a failing case; without it the
// struct would be shown as raw bytes.
void PrintTo(const YesCase& c, std::ostream* os) { *os << c.name; }

class CommandsYes : public Commands, public ::testing::WithParamInterface<YesCase> {};

TEST_P(CommandsYes, ClearsAllButTheWorldKeys) {
    // "yes" clears two of the three leagues. The asian and indian saves and the counts FIRSTWIN
    // and FIRSTWININD go to 0, while the world save stays 1 and FIRSTWINWORLD stays 3. The name,
    // the counter and the score are reset regardless.
    const YesCase& c = GetParam();
    for (const auto key :
         {progress::asian_league_save, progress::indian_league_save, progress::world_league_save})
        progress::write(prefs(), key, 1);
    // Different from 0, and not the same number throughout, so a kept value cannot be mistaken for
    // a cleared or a swapped one.
    progress::write(prefs(), progress::FIRSTWIN, 2);
    progress::write(prefs(), progress::FIRSTWININD, 2);
    progress::write(prefs(), progress::FIRSTWINWORLD, 3);
    progress::write(prefs(), progress::saveName, "Ana");
    GameManager::tournament_counter_int = 3;
    GameManager::playerScore = 5;
    if (std::string(c.dialog) == "win") gm->dialogs.youWinDialog->setActive(true);
    if (std::string(c.dialog) == "pause") gm->dialogs.pauseDialog->setActive(true);
    // The dialogs can be open over stopped time, so leaving must start it again or the menus would
    // be reached with the clock at a standstill.
    engine.time().timeScale = 0.0f;

    gm->tournament_quit_functions("yes");
    EXPECT_EQ(progress::read(prefs(), progress::world_league_save), 1);
    EXPECT_EQ(progress::read(prefs(), progress::FIRSTWINWORLD), 3);
    for (const auto key : {progress::asian_league_save, progress::indian_league_save,
                           progress::FIRSTWIN, progress::FIRSTWININD})
        EXPECT_EQ(progress::read(prefs(), key), 0) << key.name;
    EXPECT_EQ(progress::read(prefs(), progress::saveName), "Player");
    EXPECT_EQ(GameManager::tournament_counter_int, 0);
    EXPECT_EQ(GameManager::playerScore, 0);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    // Comparing the whole list also proves that no other panel of the switch group is left open.
    EXPECT_EQ(showingSwitchPanels(), std::vector<std::string>{"allleagues_panel"});
    EXPECT_FALSE(shown(gm->dialogs.youWinDialog));
    EXPECT_EQ(AdsManagerCode::ShowInterstitialAd2_calls, c.interstitials);
}

// The last argument names the instances. GoogleTest accepts letters, digits and underscores there
// and needs the names to be unique, so a new case needs a fresh name of that form.
INSTANTIATE_TEST_SUITE_P(Prompts, CommandsYes,
                         ::testing::Values(YesCase{"FromTheWinDialog", "win", 1},
                                           YesCase{"FromThePauseDialog", "pause", 1},
                                           YesCase{"FromALeagueScreen", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, NoReturnsToTheLeagueScreenOrTheWinDialog) {
    // The calls are counted as a difference, so those made before this point do not matter.
    const int bannersHidden = AdsManagerCode::HideRectBannerAd_calls;
    gm->CloseAllPanelActiveOne(gm->indianTournamentPanel.get());
    // Opened on top without closing the rest, so the league screen is still active beneath the
    // prompt. That is what "no" goes back to.
    gm->tournament_Quit_panel->setActive(true);
    gm->tournament_quit_functions("no");
    EXPECT_EQ(showingSwitchPanels(), std::vector<std::string>{"indianTournamentPanel"});

    // Now the prompt is the sole switch panel, so there is no league screen to return to. The open
    // win dialog decides instead: it stays, and the pause dialog must not appear over it.
    gm->CloseAllPanelActiveOne(gm->tournament_Quit_panel.get());
    gm->dialogs.youWinDialog->setActive(true);
    gm->tournament_quit_functions("no");
    EXPECT_TRUE(showingSwitchPanels().empty());
    EXPECT_TRUE(shown(gm->dialogs.youWinDialog));
    EXPECT_FALSE(shown(gm->dialogs.pauseDialog));

    // With neither a league screen nor the win dialog, "no" falls back to the pause dialog.
    gm->CloseAllPanelActiveOne(gm->tournament_Quit_panel.get());
    gm->dialogs.youWinDialog->setActive(false);
    gm->tournament_quit_functions("no");
    EXPECT_TRUE(shown(gm->dialogs.pauseDialog));
    // Three answers, one hidden banner for each, whichever way it went.
    EXPECT_EQ(AdsManagerCode::HideRectBannerAd_calls, bannersHidden + 3);
}

TEST_F(Commands, NextTournamentGoesToTheCurrentLeagueScreen) {
    // Court objects off and time stopped, so the key's two effects that do not depend on a league
    // are visible.
    for (engine::GameObject* o : gameplay) o->setActive(false);
    gm->CloseAllPanelActiveOne(gm->gamePlayUI.get());
    engine.time().timeScale = 0.0f;
    gm->tournament_quit_functions("next_tournament");  // no league: no panel changes
    EXPECT_EQ(showingSwitchPanels(), std::vector<std::string>{"gamePlayUI"});
    for (const engine::GameObject* o : gameplay) EXPECT_TRUE(o->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);

    // Two leagues stored at once show the order of the choice: the indian screen comes before the
    // world one.
    progress::write(prefs(), progress::indian_league_save, 1);
    progress::write(prefs(), progress::world_league_save, 1);
    gm->tournament_quit_functions("next_tournament");
    EXPECT_EQ(showingSwitchPanels(), std::vector<std::string>{"indianTournamentPanel"});
}

TEST_F(Commands, LosePanelButtonClearsTheWholeTournament) {
    // The world keys are included on purpose: this button clears them too, where "yes" keeps them.
    // The value 2 also shows that the reset does not depend on a save being exactly 1.
    for (const auto key : {progress::asian_league_save, progress::world_league_save,
                           progress::FIRSTWIN, progress::FIRSTWINWORLD})
        progress::write(prefs(), key, 2);
    progress::write(prefs(), progress::saveName, "Ana");
    GameManager::tournament_counter_int = 2;
    gm->dialogs.youLoseDialog_tournament->setActive(true);
    gm->tournament_quit_functions("tournament_lose_panel_button");
    // Asks through the league lookups, so all three leagues are covered, including the indian one
    // that was not written above.
    for (League l : {League::asian, League::indian, League::world}) {
        EXPECT_EQ(progress::read(prefs(), progress::leagueKey(l)), 0);
        EXPECT_EQ(progress::winCount(prefs(), l), 0);
    }
    EXPECT_EQ(progress::read(prefs(), progress::saveName), "Player");
    EXPECT_EQ(GameManager::tournament_counter_int, 0);
    EXPECT_FALSE(shown(gm->dialogs.youLoseDialog_tournament));
    EXPECT_EQ(showingSwitchPanels(), std::vector<std::string>{"allleagues_panel"});
}

// ---- Flags and small keys
// ------------------------------------------------------------------------

TEST_F(Commands, FlagKeysSetTheirFlags) {
    // True first and false second, so both keys are seen to change the flag, whatever it was at
    // the start.
    gm->tornament_fun("practicematchbool");
    EXPECT_TRUE(GameManager::losepracticeyaopenchallengematch);
    gm->tornament_fun("openchallengematchbool");
    EXPECT_FALSE(GameManager::losepracticeyaopenchallengematch);

    // This key toggles, so the starting value is read and not assumed, and a second press must
    // bring it back.
    const bool first = gm->changeC;
    // Changing the control also restarts stopped time.
    engine.time().timeScale = 0.0f;
    gm->tornament_fun("changecontrol");
    EXPECT_EQ(gm->changeC, !first);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    gm->tornament_fun("changecontrol");
    EXPECT_EQ(gm->changeC, first);

    gm->tornament_fun("rewarded_video_double_reward");
    EXPECT_TRUE(GameManager::doublerewardbool);
    gm->tornament_fun("rewarded_video_gift");
    EXPECT_TRUE(GameManager::rewardonotherpanel);
    // The flag alone would not show that a video was asked for; the entry in the sink does.
    EXPECT_TRUE(sink.contains("GameManager.ShowRewardedSecondaryAd"));

    gm->tornament_fun("tournamentPress");
    EXPECT_TRUE(GameManager::_isATournament);
    EXPECT_EQ(progress::read(prefs(), progress::tournamentMatch), 2);
    // The panels touched by the earlier keys of this test must be closed by now, since the list
    // has to hold this one entry.
    EXPECT_EQ(showingSwitchPanels(), std::vector<std::string>{"alltournamentsPanel"});

    gm->tornament_fun("store_btn_press_modeSelect");
    // The two store flags exclude each other here: they record where the store was opened from.
    EXPECT_TRUE(gm->store_modeselection_btn);
    EXPECT_FALSE(gm->store_mainmenu_btn);
    EXPECT_FALSE(shown(gm->store_panel));  // the refresh opens it

    gm->tournament_quit_functions("help_btn");
    EXPECT_FALSE(shown(gm->help_btn));
    EXPECT_EQ(progress::read(prefs(), progress::help), 2);
}

struct PanelKeyCase {
    const char* key;
    // Picks the dispatcher. A wrong value here makes the case fail, because the other dispatcher
    // ignores the key and the panel stays hidden.
    bool quitTable;
    // Pointers to members, since the table is built before there is a manager; the test applies
    // them to the fixture's own one.
    engine::Ref<engine::GameObject> GameManager::*shows;
    engine::Ref<engine::GameObject> GameManager::*hides;
};

class CommandsPanels : public Commands, public ::testing::WithParamInterface<PanelKeyCase> {};

TEST_P(CommandsPanels, ShowOneAndHideTheOther) {
    // Both panels are first put the wrong way round, so the two checks at the end can pass only if
    // the key moved both of them.
    const PanelKeyCase& c = GetParam();
    (gm->*c.shows)->setActive(false);
    (gm->*c.hides)->setActive(true);
    if (c.quitTable)
        gm->tournament_quit_functions(c.key);
    else
        gm->tornament_fun(c.key);
    EXPECT_TRUE(shown(gm->*c.shows));
    EXPECT_FALSE(shown(gm->*c.hides));
}

// The key doubles as the instance name, as in Keys/CommandsPanels.ShowOneAndHideTheOther/gift_btn.
// A key can therefore stand in the table once, and it must consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, CommandsPanels,
    ::testing::Values(
        PanelKeyCase{"tournamnet_panel", false, &GameManager::alltournamentsPanel,
                     &GameManager::EnterName},
        PanelKeyCase{"showcoins_panel", false, &GameManager::coinsShow_panel,
                     &GameManager::EnterName},
        PanelKeyCase{"gift_btn", false, &GameManager::gift_panel, &GameManager::EnterName},
        PanelKeyCase{"gift_btn_back", false, &GameManager::EnterName, &GameManager::gift_panel},
        PanelKeyCase{"gift_error_back", false, &GameManager::gift_panel,
                     &GameManager::error_gift_panel},
        PanelKeyCase{"error_panel_back", false, &GameManager::rewarded_video_panel,
                     &GameManager::network_error_panel},
        PanelKeyCase{"tournamentback", false, &GameManager::EnterName,
                     &GameManager::AsiantournamentPanel},
        PanelKeyCase{"showMatchPanel", false, &GameManager::matchPanel,
                     &GameManager::AsiantournamentPanel},
        PanelKeyCase{"backfrommatchtotournament", false, &GameManager::AsiantournamentPanel,
                     &GameManager::matchPanel},
        PanelKeyCase{"round2MatchPanel", false, &GameManager::matchPanel_Round2,
                     &GameManager::round2Panel},
        PanelKeyCase{"allleaguesbtnclickf", true, &GameManager::allleagues_panel,
                     &GameManager::ModeSelection},
        PanelKeyCase{"openmatchbtnclickf", true, &GameManager::openmatch_panel,
                     &GameManager::ModeSelection}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(Commands, MatchPanelsShowThePlayersNameAndFlag) {
    // The stored number picks the flag directly: 6 gives flag_6 on both panels.
    progress::write(prefs(), progress::saveCountry, 6);
    // Empty on purpose, because the two panels treat it differently: the first shows "Player" in
    // its place.
    progress::write(prefs(), progress::saveName, "");
    gm->tornament_fun("showMatchPanel");
    EXPECT_EQ(textOf(gm->matchPanel_player), "Player");
    EXPECT_EQ(sprite(gm->matchPanel_country), "flag_6");
    // The second-round panels take the stored name unchanged, empty included.
    gm->round2_player_name->text = "x";
    // The "x" written before this must be gone, which tells an empty name that was copied from a
    // label that was not touched.
    gm->tornament_fun("nextfor_round2");
    EXPECT_EQ(textOf(gm->round2_player_name), "");
    EXPECT_EQ(sprite(gm->round2_player_country), "flag_6");
    EXPECT_TRUE(shown(gm->round2Panel));
}

TEST_F(Commands, OpenMatchArrowsStepWithinTheirList) {
    // One below the upper limit, so the first press is the last one allowed: 24 goes to 25, and
    // the next press leaves 25 as it is instead of wrapping to 0.
    gm->playercount_openmatch = 24;
    gm->tournament_quit_functions("player_right_btn");
    EXPECT_EQ(gm->playercount_openmatch, 25);
    EXPECT_EQ(sprite(gm->playerFlag_openmatch), "pick_25");
    gm->tournament_quit_functions("player_right_btn");  // at the limit: refused
    EXPECT_EQ(gm->playercount_openmatch, 25);
    // Relies on the opponent's count starting at 0. The refusal keeps it from going to -1, and the
    // step right that follows then lands on rival_1.
    gm->tournament_quit_functions("opponent_left_btn");  // at 0: refused
    EXPECT_EQ(gm->opponentcount_openmatch, 0);
    gm->tournament_quit_functions("opponent_right_btn");
    EXPECT_EQ(sprite(gm->opponentflag_openmatch), "rival_1");
}

}  // namespace
}  // namespace velmora::test
