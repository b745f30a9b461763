// GameManager's screen operations: the exclusive switch, Back, the menu button, pause and
// resume, quit, settings and sound, and the small button operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/SavedProgress.h"
#include "match/ShotTimeActivator.h"
#include "menus/ScreensFixture.h"

namespace velmora::test {
namespace {

// Drives one GameManager through its screen operations and reads the outcome from four places:
// which objects show, the static call counters in AdsManagerCode, the stored progress and the
// engine's time scale. Panels wakes the manager before each test, and PanelsBack and
// PanelsMenuButton add tables of cases to it. A test usually forces a screen and values that
// differ from the expected result before it calls the operation, so that a call without effect is
// noticed. Many counters are compared with absolute numbers, which holds only while they start
// each test at zero.
class Panels : public ScreensFixture {
protected:
    // The base set-up has to run first, since it supplies the gm and the objects that waking and
    // the tests work on.
    void SetUp() override {
        ScreensFixture::SetUp();
        wake();
    }
};

// ---- The exclusive switch -------------------------------------------------------------------

TEST_F(Panels, SwitchShowsOnlyTheChosenPanelOfTheSixteen) {
    // Shown before the loop so that the check after it can tell whether any of the switches closed
    // a dialog.
    gm->dialogs.pauseDialog->setActive(true);
    for (engine::GameObject* target : switchPanels) {
        // All panels are forced on before each switch. A panel the switch forgot to hide would
        // then still be listed, whatever the previous round left behind.
        for (engine::GameObject* p : switchPanels) p->setActive(true);
        gm->CloseAllPanelActiveOne(target);
        EXPECT_EQ(showingSwitchPanels(), std::vector<std::string>{target->name()});
    }
    // Dialogs and the main menu's outer object keep their state.
    EXPECT_TRUE(shown(gm->dialogs.pauseDialog));
    EXPECT_TRUE(mainMenu->activeSelf());
}

TEST_F(Panels, SwitchHidesAndShowsAPanelAlreadyShowing) {
    // A first switch brings the panels to a known state: ModeSelection showing, EnterName hidden.
    gm->CloseAllPanelActiveOne(gm->ModeSelection.get());
    // The counts are taken after that first switch, because it may have added to them itself.
    const int shownBefore = probe(gm->ModeSelection).shown;
    const int hiddenBefore = probe(gm->ModeSelection).hidden;
    const int otherHiddenBefore = probe(gm->EnterName).hidden;
    gm->CloseAllPanelActiveOne(gm->ModeSelection.get());
    EXPECT_TRUE(shown(gm->ModeSelection));
    // The switch hides the panels that are showing, the target included, and then shows the
    // target. One more show and one more hide prove that a panel already on screen goes through
    // both steps instead of being skipped.
    EXPECT_EQ(probe(gm->ModeSelection).shown, shownBefore + 1);
    EXPECT_EQ(probe(gm->ModeSelection).hidden, hiddenBefore + 1);
    // A panel already hidden is not hidden again.
    EXPECT_EQ(probe(gm->EnterName).hidden, otherHiddenBefore);
}

TEST_F(Panels, SwitchToAnObjectOutsideTheSixteen) {
    // The target need not belong to the set: the sixteen are hidden and the given object is shown
    // all the same.
    gm->CloseAllPanelActiveOne(gm->dialogs.youWinDialog.get());
    EXPECT_TRUE(shown(gm->dialogs.youWinDialog));
    EXPECT_TRUE(showingSwitchPanels().empty());
}

TEST_F(Panels, SwitchToNothingHidesEverySwitchPanel) {
    // A null target leaves out the showing step, which makes this call a way to clear the screen.
    // The Back cases below use it for that.
    gm->CloseAllPanelActiveOne(nullptr);
    EXPECT_TRUE(showingSwitchPanels().empty());
}

TEST_F(Panels, GameplayObjectsShowAndHideTogether) {
    gm->showgameplayobjects();
    for (const engine::GameObject* o : gameplay) EXPECT_TRUE(o->activeSelf()) << o->name();
    gm->hidegameplayobjects();
    for (const engine::GameObject* o : gameplay) EXPECT_FALSE(o->activeSelf()) << o->name();
}

// ---- Back -------------------------------------------------------------------------------------

struct BackCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    std::vector<std::string> showing;  // switch panels (and "youWinDialog") showing before
    std::vector<std::string> after;    // switch panels showing after
    bool mainMenuShown;                // the main menu's outer object after (hidden before)
    bool asksToLeave;                  // the quit-tournament prompt and the rectangle banner
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BackCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

// Panels already brings the test base class, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second one.
class PanelsBack : public Panels, public ::testing::WithParamInterface<BackCase> {};

TEST_P(PanelsBack, GoesOneScreenUp) {
    const BackCase& c = GetParam();
    // Clears whatever the set-up left showing, so that Back sees just the panels named by the
    // case.
    gm->CloseAllPanelActiveOne(nullptr);
    mainMenu->setActive(false);
    // Looked up by scene name rather than through gm, so one list can also name youWinDialog,
    // which is not a switch panel.
    for (const std::string& name : c.showing) engine.scene().find(name)->setActive(true);
    // Time starts stopped, so a scale of 1 afterwards must come from Back, even in cases such as
    // Shop where no panel changes.
    engine.time().timeScale = 0.0f;
    const int banners = AdsManagerCode::ShowRectBannerAd_calls;

    gm->Back();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    // Names are compared as an ordered list. With two panels showing, a case must follow the order
    // the helper returns: the quit prompt comes after the Asian and Indian panels but before the
    // world one.
    EXPECT_EQ(showingSwitchPanels(), c.after);
    EXPECT_EQ(mainMenu->activeSelf(), c.mainMenuShown);
    EXPECT_EQ(AdsManagerCode::ShowRectBannerAd_calls, banners + (c.asksToLeave ? 1 : 0));
    if (c.asksToLeave) {
        // Checked just for the cases that ask, because the position is static and says nothing
        // about this call when no banner was requested.
        EXPECT_EQ(AdsManagerCode::lastRectBannerPosition, "bottomLeft");
    }
}

// The league cases keep their panel under the prompt, so the prompt is added and not switched to.
// With ModeSelection and the tournament list both showing, ModeSelection decides: Back goes to
// MenuPenelSet and the list is hidden too. The win dialog is no switch panel, so its result lists
// the prompt alone. During a match and in the shop the panels stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Showing, PanelsBack,
    ::testing::Values(
        BackCase{"ModeSelection", {"ModeSelection"}, {"MenuPenelSet"}, true, false},
        BackCase{"TournamentList", {"alltournamentsPanel"}, {"ModeSelection"}, false, false},
        BackCase{"ModeSelectionComesFirst",
                 {"ModeSelection", "alltournamentsPanel"},
                 {"MenuPenelSet"},
                 true,
                 false},
        BackCase{"AsianLeague",
                 {"AsiantournamentPanel"},
                 {"AsiantournamentPanel", "tournament_Quit_panel"},
                 false,
                 true},
        BackCase{"IndianLeague",
                 {"indianTournamentPanel"},
                 {"indianTournamentPanel", "tournament_Quit_panel"},
                 false,
                 true},
        BackCase{"WorldLeague",
                 {"worldtournamentPanel"},
                 {"tournament_Quit_panel", "worldtournamentPanel"},
                 false,
                 true},
        BackCase{"WinDialogOfAnyMatch", {"youWinDialog"}, {"tournament_Quit_panel"}, false, true},
        BackCase{"LeagueChoice", {"allleagues_panel"}, {"ModeSelection"}, false, false},
        BackCase{"OpenMatch", {"openmatch_panel"}, {"ModeSelection"}, false, false},
        BackCase{"DuringAMatch", {"gamePlayUI"}, {"gamePlayUI"}, false, false},
        BackCase{"Shop", {"store_panel"}, {"store_panel"}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The menu button ----------------------------------------------------------------------------

TEST_F(Panels, MenuButtonInALeagueOnlyAsks) {
    GameManager::_isATournament = true;
    // A score other than zero, so that the reset done outside a league would be seen if it
    // happened here.
    GameManager::playerScore = 4;
    gm->dialogs.pauseDialog->setActive(true);
    engine.time().timeScale = 0.0f;
    gm->menuButton();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(shown(gm->tournament_Quit_panel));
    EXPECT_TRUE(shown(gm->dialogs.pauseDialog));
    EXPECT_EQ(GameManager::playerScore, 4);
    EXPECT_EQ(AdsManagerCode::ShowInterstitialAd2_calls, 0);
    EXPECT_EQ(AdsManagerCode::HideRectBannerAd_calls, 0);
}

struct MenuButtonCase {
    const char* name;
    // Scene name of the dialog that is open when the button is pressed.
    const char* dialog;
    // Number of interstitials expected from that single press.
    int interstitials;
};

void PrintTo(const MenuButtonCase& c, std::ostream* os) { *os << c.name; }

class PanelsMenuButton : public Panels, public ::testing::WithParamInterface<MenuButtonCase> {};

TEST_P(PanelsMenuButton, NewMatchAndModeSelection) {
    const MenuButtonCase& c = GetParam();
    // Starts on the match screen, so finding ModeSelection afterwards proves that the button
    // switched.
    gm->CloseAllPanelActiveOne(gm->gamePlayUI.get());
    engine.scene().find(c.dialog)->setActive(true);
    GameManager::playerScore = 6;
    GameManager::opponentScore = 2;
    gm->menuButton();
    EXPECT_EQ(AdsManagerCode::ShowInterstitialAd2_calls, c.interstitials);
    // The banner is hidden in each of the three cases, also in the two that show no interstitial.
    EXPECT_EQ(AdsManagerCode::HideRectBannerAd_calls, 1);
    EXPECT_EQ(GameManager::playerScore, 0);
    EXPECT_EQ(GameManager::opponentScore, 0);
    EXPECT_EQ(showingSwitchPanels(), std::vector<std::string>{"ModeSelection"});
    for (const auto* d :
         {&gm->dialogs.pauseDialog, &gm->dialogs.youWinDialog, &gm->dialogs.youLoseDialog})
        EXPECT_FALSE(shown(*d));
}

// The open dialog decides about the interstitial: leaving from the pause shows one, leaving after
// a win or a loss shows none. Scores, banner and panels end the same in all three.
INSTANTIATE_TEST_SUITE_P(Dialog, PanelsMenuButton,
                         ::testing::Values(MenuButtonCase{"Pause", "pauseDialog", 1},
                                           MenuButtonCase{"Lose", "youLoseDialog", 0},
                                           MenuButtonCase{"Win", "youWinDialog", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pause and resume
// -------------------------------------------------------------------------------

TEST_F(Panels, PauseStopsTimeAndResumeGoesOn) {
    gm->CloseAllPanelActiveOne(gm->gamePlayUI.get());
    gm->showgameplayobjects();
    gm->isPaused = true;  // the pause leaves the rally gate alone
    // Starts closed so that the pause can be seen to open the shot window.
    ShotTimeActivator::readyToShot = false;

    gm->pauseMethod();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(shown(gm->dialogs.pauseDialog));
    EXPECT_FALSE(shown(gm->gamePlayUI));
    for (const engine::GameObject* o : gameplay) EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(ShotTimeActivator::readyToShot);
    EXPECT_TRUE(gm->isPaused);
    EXPECT_EQ(AdsManagerCode::lastRectBannerPosition, "bottomLeft");

    // Game time stands still while paused; frames still run.
    const double before = engine.time().time;
    // With the time scale at 0 each of the 30 frames adds nothing to game time, so the two
    // readings must be equal.
    step(30);
    EXPECT_DOUBLE_EQ(engine.time().time, before);

    gm->resume();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(shown(gm->dialogs.pauseDialog));
    EXPECT_TRUE(shown(gm->gamePlayUI));
    for (const engine::GameObject* o : gameplay) EXPECT_TRUE(o->activeSelf());
    // The friendly resume does not clear isPaused, unlike resume_while_tornament, which the next
    // test checks.
    EXPECT_TRUE(gm->isPaused);
    // This resume writes friendlyMatch; the league resume writes the same value under
    // tournamentMatch. Swapping the two calls would mark the wrong kind of match.
    EXPECT_EQ(progress::read(prefs(), progress::friendlyMatch), 3);
    EXPECT_EQ(AdsManagerCode::HideRectBannerAd_calls, 1);
}

TEST_F(Panels, LeaguePauseResumesWithoutBannerOrObjects) {
    gm->dialogs.pause_Panel_forTM->setActive(true);
    // Stops time without opening a dialog, which is why the test shows the league's pause panel
    // itself.
    gm->fortimescale();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
    gm->isPaused = true;
    gm->resume_while_tornament();
    EXPECT_FALSE(gm->isPaused);
    EXPECT_FALSE(shown(gm->dialogs.pause_Panel_forTM));
    EXPECT_TRUE(shown(gm->gamePlayUI));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(progress::read(prefs(), progress::tournamentMatch), 3);
    EXPECT_EQ(AdsManagerCode::HideRectBannerAd_calls, 0);
    // The objects were hidden from the start, and the league resume does not bring them back as
    // resume() does.
    for (const engine::GameObject* o : gameplay) EXPECT_FALSE(o->activeSelf());
}

TEST_F(Panels, FalsePauseOpensTheRallyGate) {
    gm->isPaused = true;
    gm->falsePause();
    EXPECT_FALSE(gm->isPaused);
}

// ---- Quit, settings, sound
// ---------------------------------------------------------------------------

TEST_F(Panels, QuitTwiceReturnsWithoutAnInterstitialAndNoShowsOne) {
    // Quit acts on whether its dialog is showing: the first call opens it and hides the menu, the
    // second does the reverse.
    gm->CloseAllPanelActiveOne(gm->MenuPenelSet.get());
    gm->Quit();
    EXPECT_TRUE(shown(gm->dialogs.quitDialog));
    EXPECT_FALSE(shown(gm->MenuPenelSet));
    gm->Quit();
    EXPECT_FALSE(shown(gm->dialogs.quitDialog));
    EXPECT_TRUE(shown(gm->MenuPenelSet));
    EXPECT_EQ(AdsManagerCode::ShowInterstitialAd2_calls, 0);

    // Opens the dialog a third time so that quitNo has something to close. It ends on the same
    // screen as a second Quit, but with an interstitial.
    gm->Quit();
    gm->quitNo();
    EXPECT_FALSE(shown(gm->dialogs.quitDialog));
    EXPECT_TRUE(shown(gm->MenuPenelSet));
    EXPECT_EQ(AdsManagerCode::ShowInterstitialAd2_calls, 1);
    // A total over three Quit calls and one quitNo.
    EXPECT_EQ(AdsManagerCode::HideRectBannerAd_calls, 1);
    EXPECT_FALSE(engine.quitRequested());
}

TEST_F(Panels, QuitYesEndsTheProgramWithTheStoreAsItIs) {
    progress::write(prefs(), progress::totalcoins, 50);
    gm->quitYes();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(progress::read(prefs(), progress::totalcoins), 50);
}

TEST_F(Panels, SettingToggles) {
    gm->CloseAllPanelActiveOne(gm->MenuPenelSet.get());
    gm->setting();
    EXPECT_TRUE(shown(gm->dialogs.settingDialog));
    EXPECT_FALSE(shown(gm->MenuPenelSet));
    gm->setting();
    EXPECT_FALSE(shown(gm->dialogs.settingDialog));
    EXPECT_TRUE(shown(gm->MenuPenelSet));
}

TEST_F(Panels, SoundTwiceRestoresTheFirstState) {
    // An assertion that stops the test, because the direction of both toggles below depends on
    // starting with sound on.
    ASSERT_EQ(progress::read(prefs(), progress::sound), 1);
    gm->soundOnOf();
    EXPECT_EQ(progress::read(prefs(), progress::sound), 0);
    // Stored value, master volume and the two icons describe one state and must change together.
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.0f);
    EXPECT_FALSE(shown(gm->soundOn));
    EXPECT_TRUE(shown(gm->soundOff));
    gm->soundOnOf();
    EXPECT_EQ(progress::read(prefs(), progress::sound), 1);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
    EXPECT_TRUE(shown(gm->soundOn));
    EXPECT_FALSE(shown(gm->soundOff));
}

TEST_F(Panels, SoundWithTheKeyMissingReadsOffAndTurnsOn) {
    prefs().deleteKey(progress::sound.name);
    // Silenced to match the missing key, so that a volume of 1 must come from the toggle.
    audio->setMasterVolume(0.0f);
    gm->soundOnOf();
    EXPECT_EQ(progress::read(prefs(), progress::sound), 1);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
}

// ---- Small operations
// ---------------------------------------------------------------------------------

TEST_F(Panels, RestartHidesTheBannerAndShowsTheMatchObjects) {
    gm->hidebannerOnRestart();
    EXPECT_EQ(AdsManagerCode::HideRectBannerAd_calls, 1);
    for (const engine::GameObject* o : gameplay) EXPECT_TRUE(o->activeSelf());
}

TEST_F(Panels, DeletePrefsEmptiesTheStoreAndLeavesTheScene) {
    // Puts at least one entry in the store, so that an empty snapshot means something was deleted.
    progress::write(prefs(), progress::totalXp, 30);
    gm->CloseAllPanelActiveOne(gm->ModeSelection.get());
    gm->deletePrefsMethod();
    EXPECT_TRUE(prefs().snapshot().empty());
    EXPECT_EQ(showingSwitchPanels(), std::vector<std::string>{"ModeSelection"});
}

TEST_F(Panels, InterstitialOnceIsTheSplashOne) {
    gm->showInterstitialOnce();
    EXPECT_EQ(AdsManagerCode::ShowSplashInterstitialAd_calls, 1);
    EXPECT_EQ(AdsManagerCode::ShowInterstitialAd2_calls, 0);
}

TEST_F(Panels, ScreenOperationsAreCallableByName) {
    // The strings are the lookup keys, odd spellings included. Renaming an operation on one side
    // alone makes find return null here.
    for (const char* name : {"CloseAllPanelActiveOne",
                             "Back",
                             "menuButton",
                             "pauseMethod",
                             "resume",
                             "resume_while_tornament",
                             "fortimescale",
                             "falsePause",
                             "Quit",
                             "quitYes",
                             "quitNo",
                             "more",
                             "setting",
                             "soundOnOf",
                             "hidebannerOnRestart",
                             "deletePrefsMethod",
                             "showInterstitialOnce",
                             "showgameplayobjects",
                             "hidegameplayobjects",
                             "HideRectBannerAd",
                             "tornament_fun",
                             "tournament_quit_functions",
                             "Play"})
        EXPECT_NE(gm->operations().find(name), nullptr) << name;
    // Shows that a call by name passes its object argument on: the panel handed over is the one
    // left showing.
    EXPECT_TRUE(gm->callOperation("CloseAllPanelActiveOne", gm->openmatch_panel.get()));
    EXPECT_EQ(showingSwitchPanels(), std::vector<std::string>{"openmatch_panel"});
}

}  // namespace
}  // namespace velmora::test
