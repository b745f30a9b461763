// GameManager's creation and start: the first screen, the once-per-run advertising
// preparation, and what every start of the match scene resets, writes and applies.
#include <gtest/gtest.h>

#include <optional>

#include "game/SavedProgress.h"
#include "menus/ScreensFixture.h"

namespace velmora::test {
namespace {

using Startup = ScreensFixture;

// One saved Enter_Name_Panel value and the screen it must lead to. The match is exact, not a
// threshold: 2 opens the main menu, while 3 falls back to the profile screen just as 0, 1 and a
// missing key do.
struct FirstScreenCase {
    const char* name;
    std::optional<int> enterNamePanel;  // nothing: the key is missing
    bool mainMenu;                      // true: the main menu, false: the profile screen
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct. Without it a failing case would be printed as raw bytes instead of its
// name.
void PrintTo(const FirstScreenCase& c, std::ostream* os) { *os << c.name; }

// Each parameter runs on a new fixture object, so a key written for one case is not in the store
// of the next.
class StartupFirstScreen : public ScreensFixture,
                           public ::testing::WithParamInterface<FirstScreenCase> {};

TEST_P(StartupFirstScreen, ProfileUntilSavedThenMainMenu) {
    const FirstScreenCase& c = GetParam();
    // Must come before the controller is shown, because creation picks the screen from this key.
    // An empty optional writes nothing, which keeps "missing" a separate case from a stored 0.
    if (c.enterNamePanel) progress::write(prefs(), progress::Enter_Name_Panel, *c.enterNamePanel);
    gm->gameObject().setActive(true);  // creation alone
    // SetUp leaves all sixteen panels showing, so a list with a single name proves that the switch
    // hid the other fifteen as well as kept the right one.
    EXPECT_EQ(showingSwitchPanels(),
              std::vector<std::string>{c.mainMenu ? "MenuPenelSet" : "EnterName"});
    // The main menu's outer object and the dialogs are not the switch's.
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_FALSE(shown(gm->dialogs.pauseDialog));
}

// The lambda turns each case's name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EnterNamePanel, StartupFirstScreen,
                         ::testing::Values(FirstScreenCase{"Missing", std::nullopt, false},
                                           FirstScreenCase{"Zero", 0, false},
                                           FirstScreenCase{"One", 1, false},
                                           FirstScreenCase{"Saved", 2, true},
                                           FirstScreenCase{"Three", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, CreationHidesTheMatchObjectsAndBecomesTheInstance) {
    // Raised by hand so that finding them false afterwards can only be the work of creation.
    gm->store_mainmenu_btn = true;
    gm->store_modeselection_btn = true;
    gm->store_entername_btn = true;
    gm->gameObject().setActive(true);
    EXPECT_EQ(GameManager::instance, gm);
    EXPECT_EQ(GameManager::gameMangaerScript, gm);
    for (const engine::GameObject* o : gameplay) EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_FALSE(gm->store_mainmenu_btn);
    EXPECT_FALSE(gm->store_modeselection_btn);
    EXPECT_FALSE(gm->store_entername_btn);
}

// The counters are static members of AdsManagerCode, so they outlive the controller. Destroying it
// and adding another in the same engine therefore imitates a second scene load within one run.
TEST_F(Startup, PlacementsArePreparedOncePerRunButStartRunsOnEveryLoad) {
    wake();
    EXPECT_TRUE(AdsManagerCode::adsinitoncef);
    EXPECT_EQ(AdsManagerCode::Initialize_MainMenuAds_calls, 1);
    EXPECT_EQ(AdsManagerCode::Initialize_GameplayAds_calls, 1);
    EXPECT_EQ(AdsManagerCode::ShowBannerAd_calls, 1);

    // The next load of the match scene: a new controller in the same run.
    engine.scene().destroy(gm->gameObject());
    // From here on `gm` still holds the address of the destroyed controller; the remaining checks
    // go through `second` or static members.
    step();
    // Overwrites the name left by the first start, so reading "Player" at the end shows that the
    // second start wrote it again.
    progress::write(prefs(), progress::saveName, "Someone");
    engine::GameObject& again = engine.scene().createObject("GameManager");
    // None of this controller's panel, dialog or hint fields are filled in, so its creation and
    // start also have to get through with empty references.
    auto& second = again.addComponent<GameManager>();
    step();
    EXPECT_EQ(GameManager::instance, &second);
    EXPECT_EQ(AdsManagerCode::Initialize_MainMenuAds_calls, 1);
    EXPECT_EQ(AdsManagerCode::Initialize_GameplayAds_calls, 1);
    EXPECT_EQ(AdsManagerCode::ShowBannerAd_calls, 2);
    EXPECT_EQ(progress::read(prefs(), progress::saveName), "Player");
}

// Every field and key is seeded with a value different from its expected one before `wake()`, so a
// reset that start skips shows up as a failure. Three kinds of state are covered: static fields,
// the controller's own counters and saved keys.
TEST_F(Startup, StartResetsTheRunAndWritesTheStartKeys) {
    GameManager::rewardonotherpanel = true;
    GameManager::doublerewardbool = true;
    GameManager::losepracticeyaopenchallengematch = true;
    GameManager::tournament_counter_int = 3;
    GameManager::_isATournament = true;
    gm->playercount_openmatch = 7;
    gm->opponentcount_openmatch = 9;
    gm->coinsonwinpanelreward = 25;
    gm->xponwinpanelreward = 10;
    engine::Preferences& p = prefs();
    progress::write(p, progress::saveName, "Ace");
    // This key goes back to 1, unlike the league and first-win keys below, which go back to 0.
    progress::write(p, progress::help, 2);
    for (const progress::IntKey key :
         {progress::asian_league_save, progress::indian_league_save, progress::world_league_save})
        progress::write(p, key, 1);
    for (const progress::IntKey key :
         {progress::FIRSTWIN, progress::FIRSTWININD, progress::FIRSTWINWORLD})
        progress::write(p, key, 3);
    progress::write(p, progress::totalXp, 40);

    wake();
    EXPECT_FALSE(GameManager::rewardonotherpanel);
    EXPECT_FALSE(GameManager::doublerewardbool);
    EXPECT_FALSE(GameManager::losepracticeyaopenchallengematch);
    EXPECT_EQ(GameManager::tournament_counter_int, 0);
    EXPECT_FALSE(GameManager::_isATournament);
    EXPECT_EQ(gm->playercount_openmatch, 0);
    EXPECT_EQ(gm->opponentcount_openmatch, 0);
    EXPECT_EQ(gm->coinsonwinpanelreward, 0);
    EXPECT_EQ(gm->xponwinpanelreward, 0);
    EXPECT_EQ(progress::read(p, progress::saveName), "Player");
    EXPECT_EQ(progress::read(p, progress::help), 1);
    for (const progress::IntKey key :
         {progress::asian_league_save, progress::indian_league_save, progress::world_league_save,
          progress::FIRSTWIN, progress::FIRSTWININD, progress::FIRSTWINWORLD})
        EXPECT_EQ(progress::read(p, key), 0) << key.name;
    // The coins key exists from the first start on; XP is not start-up's.
    EXPECT_TRUE(p.hasKey(progress::totalcoins.name));
    // No balance was seeded here, so start creates the key at 0. An existing balance is left
    // alone, as the next test shows with 125.
    EXPECT_EQ(progress::read(p, progress::totalcoins), 0);
    EXPECT_EQ(progress::read(p, progress::totalXp), 40);
    // The main-menu advertisement picture turns from now on; the top banner shows.
    EXPECT_TRUE(gm->isInvoking("showmainmenuadbtns"));
    EXPECT_EQ(AdsManagerCode::lastBannerPosition, "top");
    // The court is reset while the menus are up: the match screen stays hidden.
    EXPECT_FALSE(shown(gm->gamePlayUI));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(Startup, StartKeepsTheCoinBalance) {
    progress::write(prefs(), progress::totalcoins, 125);
    wake();
    EXPECT_EQ(progress::read(prefs(), progress::totalcoins), 125);
}

// A stored forTutorial value, the value expected after start, and whether the hints stay. Only a
// missing key is rewritten, to 2; a stored 0 stays 0. Of these values only 3 hides the hints.
struct TutorialCase {
    const char* name;
    std::optional<int> stored;
    int after;
    bool hintsShown;
};

void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }

class StartupTutorial : public ScreensFixture,
                        public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(StartupTutorial, PendingOnFirstRunHintsHiddenOnceDone) {
    const TutorialCase& c = GetParam();
    if (c.stored) progress::write(prefs(), progress::forTutorial, *c.stored);
    wake();
    EXPECT_EQ(progress::read(prefs(), progress::forTutorial), c.after);
    // The hints begin active, so true means start left them alone and false means it hid all five.
    for (const engine::GameObject* h : hints) EXPECT_EQ(h->activeSelf(), c.hintsShown);
}

INSTANTIATE_TEST_SUITE_P(ForTutorial, StartupTutorial,
                         ::testing::Values(TutorialCase{"FirstRun", std::nullopt, 2, true},
                                           TutorialCase{"Pending", 2, 2, true},
                                           TutorialCase{"Completed", 3, 3, false},
                                           TutorialCase{"Zero", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored sound value, the value after start and the resulting state. A missing key becomes 1; 5
// counts as on but is kept as 5, not normalised to 1.
struct SoundCase {
    const char* name;
    std::optional<int> stored;
    int after;
    bool on;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class StartupSound : public ScreensFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(StartupSound, AppliesTheSavedSetting) {
    const SoundCase& c = GetParam();
    if (c.stored) progress::write(prefs(), progress::sound, *c.stored);
    // Half volume is neither expected result, so both 1 and 0 require start to set the volume.
    audio->setMasterVolume(0.5f);
    wake();
    EXPECT_EQ(progress::read(prefs(), progress::sound), c.after);
    EXPECT_FLOAT_EQ(audio->masterVolume(), c.on ? 1.0f : 0.0f);
    // Both faces begin active, so these two checks together require start to hide exactly one of
    // them.
    EXPECT_EQ(shown(gm->soundOn), c.on);
    EXPECT_EQ(shown(gm->soundOff), !c.on);
}

INSTANTIATE_TEST_SUITE_P(Sound, StartupSound,
                         ::testing::Values(SoundCase{"FirstRunIsOn", std::nullopt, 1, true},
                                           SoundCase{"Off", 0, 0, false},
                                           SoundCase{"On", 1, 1, true},
                                           SoundCase{"AnyOtherValueIsOn", 5, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
