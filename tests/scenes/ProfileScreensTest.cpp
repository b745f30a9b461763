// The profile's screens as the game builds them, played through the pointer and the
// keyboard: the profile screen's editors in the child order their styling expects, a name
// typed into the field, the country drop-down and the scrolling flag grid, the saved
// displays, the league grids, the open-match pickers whose flags follow the arrows, and
// the mode selection's way back into the profile.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/ShotTimeActivator.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Game.h"

namespace velmora::test {
namespace {

using engine::GameObject;

// Runs the installed game inside a test engine and checks its profile, league and open-match
// screens from outside. SetUp clears the class-level state, installs the game and calls start(),
// which finds the controller and runs a frame. The tests then queue pointer and keyboard input, or
// call the controller directly, advance frames and compare scene objects with the stored
// preferences. The gm pointer belongs to the scene now loaded, so a test that loads a scene has to
// call start() again before using it.
class ProfileScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // Static members such as ShotTimeActivator::readyToShot belong to the process and not to
        // one engine, so class-level state is cleared before the install and again in TearDown,
        // keeping one test's leftovers out of the next.
        engine::ClassFields::instance().resetAll();
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs on
        // a game that failed to install.
        ASSERT_TRUE(installGame(engine));
        start();
    }
    void TearDown() override { engine::ClassFields::instance().resetAll(); }

    // The controller of the scene just loaded, after its first frame.
    void start() {
        gm = engine.scene().findComponent<GameManager>();
        ASSERT_NE(gm, nullptr);
        frame();
    }

    void frame(int n = 1) {
        // Queued input is handled while a frame advances, which is why the tests queue first, call
        // this, and only then look at the result.
        for (int i = 0; i < n; ++i) engine.advance(1.0f / 60.0f);
    }

    GameObject& find(const std::string& name) {
        GameObject* o = engine.scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    // A press and release of the mouse at `at` (screen pixels), a frame each.
    void clickAt(engine::Vec2 at) {
        // The position is queued ahead of the button so that the press, handled in the same frame,
        // already lands on the target.
        engine.input().queueMousePosition(at);
        engine.input().queueMouseButton(0, true);
        frame();
        engine.input().queueMouseButton(0, false);
        frame();
    }
    void click(const GameObject& o) {
        // The click goes to a point on the screen and not to the object itself: whatever lies on
        // top at that centre gets it, so the target has to be shown and in view.
        clickAt(o.getComponent<engine::RectTransform>()->screenRect().center());
    }
    void click(const std::string& name) { click(find(name)); }

    // What the pointer would hit at the centre of `o`.
    const GameObject* hitAtCentreOf(const GameObject& o) {
        // Comparing the returned address with an object's own tells whether a click would reach
        // it; a covered or scrolled-out object gives another address, or null when nothing is hit.
        const engine::Graphic* g = engine::UiSystem::raycast(
            engine.scene(), o.getComponent<engine::RectTransform>()->screenRect().center());
        return g ? &g->gameObject() : nullptr;
    }

    engine::Preferences& prefs() { return engine.prefs(); }
    engine::Dropdown& dropdown() const {
        // Looked up through gm on each call, so the result follows the current scene after a
        // reload.
        return *gm->country_select->getComponent<engine::Dropdown>();
    }

    engine::Engine engine;
    GameManager* gm = nullptr;
};

TEST_F(ProfileScreens, EveryProfileFieldHoldsTheOnlyObjectOfItsName) {
    // Each row pairs a field's name with the object it holds; a field that refers to a component
    // is traced to the object carrying that component.
    const std::vector<std::pair<const char*, const GameObject*>> fields = {
        {"input_go", gm->input_go.get()},
        {"dropDown_go", gm->dropDown_go.get()},
        {"country_select", gm->country_select.get()},
        {"sav_name", gm->sav_name.get()},
        {"sav_country", gm->sav_country.get()},
        {"all_flags", gm->all_flags.get()},
        {"selected_flag", &gm->selected_flag->gameObject()},
        {"change_country_button", gm->change_country_button.get()},
        {"startButton", gm->startButton.get()},
        {"playerFlag_openmatch", &gm->playerFlag_openmatch->gameObject()},
        {"opponentflag_openmatch", &gm->opponentflag_openmatch->gameObject()},
        {"playerleftbtn_openmatch", gm->playerleftbtn_openmatch.get()},
        {"playerrightbtn_openmatch", gm->playerrightbtn_openmatch.get()},
        {"opponentleftbtn_openmatch", gm->opponentleftbtn_openmatch.get()},
        {"opponentrightbtn_openmatch", gm->opponentrightbtn_openmatch.get()},
        {"badmintonimage_adshow", &gm->badmintonimage_adshow->gameObject()},
        {"tournamnet_player_name", &gm->tournamnet_player_name->gameObject()},
        {"all_flags_world_league", gm->all_flags_world_league.get()},
        {"selected_flag_world_league", &gm->selected_flag_world_league->gameObject()},
        {"change_country_button_world_league", gm->change_country_button_world_league.get()},
    };
    for (const auto& [name, o] : fields) {
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->name(), name);
        // The tests and the game's fields reach objects by name, so a second object of the same
        // name would make it unclear which one is meant.
        EXPECT_EQ(engine.scene().findAll(name).size(), 1u) << name;
    }
    for (const auto* arrow : {&gm->playerleftbtn_openmatch, &gm->playerrightbtn_openmatch,
                              &gm->opponentleftbtn_openmatch, &gm->opponentrightbtn_openmatch})
        EXPECT_NE((*arrow)->getComponent<engine::Button>(), nullptr) << (*arrow)->name();
    EXPECT_NE(gm->tournamnet_player_name->text, "Player");
    EXPECT_EQ(gm->alladbtns.size(), 5u);
}

TEST_F(ProfileScreens, TheEditorsChildrenComeInTheOrderTheirStylingExpects) {
    const GameObject& name = *gm->input_go;
    // Guards the indexing below: child 1 has to be the placeholder and child 2 the typed text, and
    // other tests here read child 2 on the strength of that order.
    ASSERT_GE(name.children().size(), 3u);
    const auto* field = name.getComponent<engine::InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_NE(name.getComponent<engine::Image>(), nullptr);
    EXPECT_NE(name.getComponent<engine::UiAnimation>(), nullptr);
    EXPECT_EQ(field->placeholderGraphic.get(), name.children()[1]->getComponent<engine::Text>());
    EXPECT_EQ(field->textComponent.get(), name.children()[2]->getComponent<engine::Text>());

    const GameObject& country = *gm->dropDown_go;
    // Child 0 is the caption and child 1 an image. The drop-down object itself is checked by its
    // parent alone, so its position among the children is left open.
    ASSERT_GE(country.children().size(), 2u);
    EXPECT_NE(country.getComponent<engine::Image>(), nullptr);
    EXPECT_NE(country.getComponent<engine::UiAnimation>(), nullptr);
    EXPECT_EQ(dropdown().captionText.get(), country.children()[0]->getComponent<engine::Text>());
    EXPECT_NE(country.children()[1]->getComponent<engine::Image>(), nullptr);
    EXPECT_EQ(gm->country_select->parent(), &country);

    ASSERT_GE(gm->sav_name->children().size(), 1u);
    EXPECT_NE(gm->sav_name->children()[0]->getComponent<engine::Text>(), nullptr);
    // The saved country shows its flag in child 0 and its name in child 1; the saving test reads
    // the name from that second child.
    ASSERT_GE(gm->sav_country->children().size(), 2u);
    EXPECT_NE(gm->sav_country->children()[0]->getComponent<engine::Image>(), nullptr);
    EXPECT_NE(gm->sav_country->children()[1]->getComponent<engine::Text>(), nullptr);
}

TEST_F(ProfileScreens, ANameTypedIntoTheFieldIsStoredAsTyped) {
    ASSERT_TRUE(gm->EnterName->activeSelf());  // a fresh store: the profile comes first
    click(*gm->input_go);
    ASSERT_TRUE(gm->input_go->getComponent<engine::InputField>()->isFocused());
    // Mixes a non-ASCII letter, quotes, an apostrophe, an ampersand and an angle bracket, the
    // characters that escaping or byte-wise handling would alter on the way to the store.
    const std::string typed = "Zo\u00eb \"Ace\" O'Neil&<";
    engine.input().queueText(typed);
    frame();
    EXPECT_EQ(progress::read(prefs(), progress::saveName), typed);
    EXPECT_EQ(gm->input_go->children()[2]->getComponent<engine::Text>()->text, typed);
    engine.input().queueKey("backspace", true);
    frame();
    EXPECT_EQ(progress::read(prefs(), progress::saveName), "Zo\u00eb \"Ace\" O'Neil&");
    // A name of any length is stored in full; only the screen cuts it to the box.
    const std::string longer = "Zo\u00eb \"Ace\" O'Neil&" + std::string(60, 'x');
    // The field is still being edited, so these 60 letters join the text left by the backspace
    // instead of replacing it.
    engine.input().queueText(std::string(60, 'x'));
    frame();
    EXPECT_EQ(progress::read(prefs(), progress::saveName), longer);
    EXPECT_EQ(gm->input_go->children()[2]->getComponent<engine::Text>()->overflow,
              engine::TextOverflow::Ellipsis);
}

TEST_F(ProfileScreens, TheNameFieldsFollowTheStoredName) {
    const auto* field = gm->input_go->getComponent<engine::InputField>();
    click(*gm->input_go);
    engine.input().queueText("Bob");
    frame();
    click("profileFlag1");  // ends the editing
    ASSERT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Bob");
    // League entry writes the default name back: the field shows its placeholder again.
    gm->tornament_fun("indianleague");
    // The field takes up the changed store during a frame, so the check has to wait for one.
    frame();
    EXPECT_EQ(field->text(), "");
    const auto* league = find("indianNameField").getComponent<engine::InputField>();
    click(find("indianNameField"));
    engine.input().queueText("Ana");
    frame();
    EXPECT_EQ(progress::read(prefs(), progress::saveName), "Ana");
    click("indianFlag0");
    EXPECT_EQ(league->text(), "Ana");
    // Both fields edit the same stored name, so text typed in the league's field turns up in the
    // profile's as well.
    EXPECT_EQ(field->text(), "Ana");
    // A later entry of the same league starts afresh.
    gm->tornament_fun("indianleague");
    frame();
    EXPECT_EQ(league->text(), "");
}

TEST_F(ProfileScreens, TheOpponentsNameFieldStoresItsNameAndStartsWithTheKeptOne) {
    // Opens the panel directly, without walking through the menus that lead to it.
    gm->CloseAllPanelActiveOne(gm->openmatch_panel.get());
    frame();
    GameObject& field = find("openMatchOpponentName");
    click(field);
    engine.input().queueText("Rival #2");
    frame();
    EXPECT_EQ(progress::read(prefs(), progress::saveNameOppo), "Rival #2");

    // The scene is built anew while the preferences stay, so the name can only come from the
    // store. The earlier field reference belongs to the old scene, hence the fresh lookup below.
    engine.loadScene("ZadUdevev");
    start();
    EXPECT_EQ(find("openMatchOpponentName").getComponent<engine::InputField>()->text(), "Rival #2");
}

TEST_F(ProfileScreens, TheCountryDropDownChoosesTheCountryAndItsFlag) {
    // Set to false first, so that the true expected further down must come from choosing a
    // country.
    ShotTimeActivator::readyToShot = false;
    click(*gm->country_select);
    ASSERT_TRUE(dropdown().isOpen());
    // Options count from zero: index 4 is the fifth entry, and the same 4 is then expected as the
    // drop-down's value, the stored country and the index into both the flag and the name lists.
    clickAt(dropdown().optionRect(4).center());
    EXPECT_EQ(dropdown().value(), 4);
    EXPECT_EQ(progress::read(prefs(), progress::saveCountry), 4);
    EXPECT_TRUE(ShotTimeActivator::readyToShot);
    EXPECT_TRUE(gm->selected_flag->gameObject().activeSelf());
    EXPECT_EQ(gm->selected_flag->sprite, gm->all_flags_mainmenu[4]);
    EXPECT_FALSE(gm->all_flags->activeSelf());
    EXPECT_EQ(dropdown().captionText->text, gm->countryNames[4]);
}

TEST_F(ProfileScreens, EveryFlagOfTheGridsPassesItsOwnIndex) {
    const std::vector<std::pair<std::string, const std::vector<std::string>*>> grids = {
        {"profileFlag", &gm->all_flags_mainmenu},
        {"asianFlag", &gm->all_flags_mainmenu},
        {"indianFlag", &gm->indian_league_flags},
        {"worldFlag", &gm->world_league_flags}};
    for (const auto& [prefix, flags] : grids) {
        // The profile grid has 26 flags, numbered 0 to 25, and each league grid 12. The Asian grid
        // shares the profile's sprite list but uses only its first 12 entries.
        const std::size_t count = prefix == "profileFlag" ? 26u : 12u;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i);
            const GameObject& flag = find(name);
            EXPECT_EQ(flag.getComponent<engine::Image>()->sprite, (*flags)[i]) << name;
            const auto& calls = flag.getComponent<engine::Button>()->onClick.persistent();
            ASSERT_FALSE(calls.empty()) << name;
            EXPECT_EQ(calls[0].operation, "flag_selected") << name;
            // std::get throws if the argument holds another type, so this also requires the index
            // to be passed as an int and not, say, as text.
            EXPECT_EQ(std::get<int>(calls[0].argument), static_cast<int>(i)) << name;
        }
        // Looks one past the end, for example profileFlag26 or asianFlag12, so a grid with extra
        // flags fails too.
        EXPECT_EQ(engine.scene().find(prefix + std::to_string(count)), nullptr) << prefix;
    }
}

TEST_F(ProfileScreens, TheFlagGridScrollsToItsLastFlags) {
    const GameObject& last = find("profileFlag25");
    EXPECT_NE(hitAtCentreOf(last), &last);  // below the view at first
    click("profileFlag2");
    EXPECT_EQ(progress::read(prefs(), progress::saveCountry), 2);
    EXPECT_EQ(dropdown().value(), 2);

    // Choosing a flag hides the grid, so it has to be opened again before it can be scrolled.
    gm->changeCountry();
    frame();
    // A vertical position of 0 is the bottom end of the grid. The frame that follows lets the
    // scroll take effect before the hit test.
    gm->all_flags->getComponent<engine::ScrollRect>()->setNormalizedPosition({0.0f, 0.0f});
    frame();
    ASSERT_EQ(hitAtCentreOf(last), &last);
    click(last);
    EXPECT_EQ(progress::read(prefs(), progress::saveCountry), 25);
    EXPECT_EQ(gm->selected_flag->sprite, gm->all_flags_mainmenu[25]);
    // A country past the drop-down's list shows in its caption.
    EXPECT_EQ(dropdown().captionText->text, gm->countryNames[25]);
}

TEST_F(ProfileScreens, SavingTheProfileShowsWhatWasSavedAndTheMainMenuComesFirstNextTime) {
    // Writes the name straight to the store, so the label checked below must be filled from there
    // and not from typed text.
    progress::write(prefs(), progress::saveName, "Mara");
    click("profileFlag6");
    click("profileSaveButton");
    EXPECT_EQ(progress::read(prefs(), progress::Enter_Name_Panel), 2);
    EXPECT_FALSE(gm->input_go->activeSelf());
    EXPECT_TRUE(gm->sav_name->activeSelf());
    EXPECT_EQ(gm->sav_name->children()[0]->getComponent<engine::Text>()->text, "Mara");
    EXPECT_EQ(gm->sav_country->children()[1]->getComponent<engine::Text>()->text,
              gm->countryNames[6]);

    // The saved name turns back into the name field, which stops breathing.
    click(*gm->sav_name);
    EXPECT_TRUE(gm->input_go->activeSelf());
    EXPECT_FALSE(gm->input_go->getComponent<engine::UiAnimation>()->enabled());

    // Class-level state is not reset here, unlike between tests; the new scene starts from the
    // preferences that saving left behind.
    engine.loadScene("ZadUdevev");
    start();
    EXPECT_TRUE(gm->MenuPenelSet->activeSelf());
    EXPECT_FALSE(gm->EnterName->activeSelf());
}

TEST_F(ProfileScreens, TheProfilesStartButtonPlaysAPracticeMatch) {
    click("profileFlag3");
    click(*gm->startButton);
    EXPECT_TRUE(gm->gamePlayUI->activeSelf());
    EXPECT_FALSE(gm->EnterName->activeSelf());
    EXPECT_FALSE(gm->MainMenu->activeSelf());
    EXPECT_FALSE(gm->ModeSelection->activeSelf());
    // The country picked in the profile carries over into the match: flag 3 is the player's sprite
    // there.
    EXPECT_EQ(gm->player_f->sprite, gm->all_flags_mainmenu[3]);
    EXPECT_FALSE(GameManager::_isATournament);
}

TEST_F(ProfileScreens, TheModeSelectionsProfileButtonOpensTheProfile) {
    // Leaves the profile for the mode selection first, since the button under test stands on that
    // screen.
    click("enterNameContinue");
    ASSERT_TRUE(gm->ModeSelection->activeSelf());
    click("profileEditButton");
    EXPECT_TRUE(gm->EnterName->activeSelf());
    EXPECT_FALSE(gm->ModeSelection->activeSelf());
    EXPECT_FALSE(gm->input_go->getComponent<engine::Image>()->enabled());
}

TEST_F(ProfileScreens, TheOpenMatchArrowsChangeTheFlagShown) {
    gm->CloseAllPanelActiveOne(gm->openmatch_panel.get());
    frame();
    EXPECT_EQ(gm->playerFlag_openmatch->sprite, gm->flagsPlayer_openmatch[0]);
    click(*gm->playerrightbtn_openmatch);
    click(*gm->playerrightbtn_openmatch);
    click(*gm->opponentrightbtn_openmatch);
    // Two presses to the right take the player's index from 0 to 2, and the later press to the
    // left brings it to 1; the opponent's index moves separately.
    EXPECT_EQ(gm->playercount_openmatch, 2);
    EXPECT_EQ(gm->playerFlag_openmatch->sprite, gm->flagsPlayer_openmatch[2]);
    EXPECT_EQ(gm->opponentflag_openmatch->sprite, gm->flagsOpponent_openmatch[1]);
    click(*gm->playerleftbtn_openmatch);
    EXPECT_EQ(gm->playerFlag_openmatch->sprite, gm->flagsPlayer_openmatch[1]);

    // A disabled arrow takes the press and does nothing with it.
    gm->playercount_openmatch = 25;
    // Writing the count directly bypasses the arrows' own handling, so they must be refreshed for
    // the right one to be disabled at 25. The press that follows must leave 25 and not 26.
    gm->refreshOpenMatchArrows();
    click(*gm->playerrightbtn_openmatch);
    EXPECT_EQ(gm->playercount_openmatch, 25);
}

}  // namespace
}  // namespace velmora::test
