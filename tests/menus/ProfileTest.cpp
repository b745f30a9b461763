// The player's profile: the four flag grids and which one a choice changes, the save into
// a league's bracket, the name and country editors with their styling, the saved
// displays, the open-match pickers and their arrows, and the main menu's advertisement.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "career/CareerFixture.h"
#include "game/SavedProgress.h"
#include "match/ShotTimeActivator.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/UiAnimation.h"
#include "services/AdsManagerCode.h"

namespace velmora::test {
namespace {

using engine::Color;
using engine::GameObject;
using progress::League;

// Builds the profile's editors, bracket widgets and picker arrows on top of CareerFixture, hands
// them to the manager through its public fields, and then checks what single operations do to
// them. Tests seed the progress store, the static selected_flag_index or the picker counts, call
// one operation or send a key string, and read back sprites, texts, colours, stored values and log
// lines. The grid and bracket tests describe widgets by pointers to members, so one test body
// serves each league. Editors are styled by child index, so the order in which children are
// created matters throughout.
constexpr Color kDark{0.1f, 0.1f, 0.2f, 1.0f};
// The styled editors use white text at size 26. These starting values must differ from that, or
// the styling tests could not tell a styled text from an untouched one.
constexpr int kStartFont = 24;

// Does not wake the manager during set-up, unlike Panels. The rotation test has to script its
// random numbers first and then calls wake() itself.
class Profile : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        gm->asian_profile = &object("asian_profile");
        gm->indian_profile = &object("indian_profile");
        // This panel comes from the base fixture and just needs showing. All three profiles must
        // start visible, because a save is recognised by the one it hides.
        gm->world_profile->setActive(true);
        // Loops over the addresses of the fields so that each assignment lands in gm itself. The
        // three objects share a scene name, so tests reach them through the fields and not by a
        // name search.
        for (auto* field : {&gm->asian_tournament_myPlayer, &gm->indian_tournament_myPlayer,
                            &gm->world_tournament_myPlayer})
            *field = &object("myPlayer").addComponent<engine::Image>();
        for (auto* field :
             {&gm->asian_player_name, &gm->indian_player_name, &gm->world_player_name})
            *field = &object("player_name").addComponent<engine::Text>();

        buildEditors();
        for (auto* field : {&gm->playerleftbtn_openmatch, &gm->playerrightbtn_openmatch,
                            &gm->opponentleftbtn_openmatch, &gm->opponentrightbtn_openmatch}) {
            // Each arrow gets a button of its own. The tests count on it starting interactable.
            GameObject& arrow = object("arrow");
            arrow.addComponent<engine::Button>();
            *field = &arrow;
        }
        // One picture for each value the rotation can draw, 0 to 4.
        gm->alladbtns = {"ad_0", "ad_1", "ad_2", "ad_3", "ad_4"};
        gm->badmintonimage_adshow = &object("badmintonimage_adshow").addComponent<engine::Image>();
    }

    // The editors in the child order the styling relies on, dark on light boxes, pulsing.
    void buildEditors() {
        // Children by index: 0 underline, 1 placeholder, 2 typed text. Styling turns 1 and 2 white
        // and enlarges 2, so a child inserted earlier would shift the styling to the wrong object.
        GameObject& name = object("input_go");
        name.addComponent<engine::Image>();
        name.addComponent<engine::UiAnimation>();
        object("underline", &name).addComponent<engine::Image>();
        for (const char* part : {"placeholder", "text"}) darkText(object(part, &name));
        gm->input_go = &name;

        // Children by index: 0 caption, 1 arrow, 2 flag, 3 the drop-down itself. Styling recolours
        // and enlarges child 0 and switches off the image of child 1.
        GameObject& country = object("dropDown_go");
        country.addComponent<engine::Image>();
        country.addComponent<engine::UiAnimation>();
        darkText(object("caption", &country));
        object("arrow", &country).addComponent<engine::Image>();
        GameObject& flag = object("flag", &country);
        flag.addComponent<engine::Image>();
        GameObject& select = object("country_select", &country);
        auto& dropdown = select.addComponent<engine::Dropdown>();
        // Twelve options against the 26 names below. A country from 12 to 25 therefore has a name
        // but no entry in the drop-down, which the caption test needs.
        for (int i = 0; i < 12; ++i) dropdown.options.push_back({"C" + std::to_string(i), ""});
        // The drop-down writes its caption into child 0, the same text that the editor styling
        // recolours.
        dropdown.captionText = country.children()[0]->getComponent<engine::Text>();
        dropdown.captionImage = flag.getComponent<engine::Image>();
        gm->dropDown_go = &country;
        gm->country_select = &select;
        // Cleared first so that index i is exactly "Land" followed by i, whatever the base fixture
        // had put in.
        gm->countryNames.clear();
        for (int i = 0; i < 26; ++i) gm->countryNames.push_back("Land" + std::to_string(i));

        // The saved name has its text at child 0; the saved country has its flag at 0 and its text
        // at 1. showSavedProfile fills them by these positions.
        GameObject& savedName = object("sav_name");
        darkText(object("sav_nameText", &savedName));
        GameObject& savedCountry = object("sav_country");
        object("sav_countryFlag", &savedCountry).addComponent<engine::Image>();
        darkText(object("sav_countryText", &savedCountry));
        gm->sav_name = &savedName;
        gm->sav_country = &savedCountry;
    }

    GameObject& object(const std::string& name, GameObject* parent = nullptr) {
        return engine.scene().createObject(name, parent);
    }

    static engine::Text& darkText(GameObject& o) {
        auto& t = o.addComponent<engine::Text>();
        t.color = kDark;
        t.fontSize = kStartFont;
        return t;
    }

    // k counts children in the order buildEditors created them, and the child at that place must
    // carry a Text.
    static engine::Text& childText(const engine::Ref<GameObject>& o, std::size_t k) {
        return *o->children()[k]->getComponent<engine::Text>();
    }
    static engine::Image& childImage(const engine::Ref<GameObject>& o, std::size_t k) {
        return *o->children()[k]->getComponent<engine::Image>();
    }
    // Reads the component's own enabled flag. Styling switches off just the box image, while the
    // object and its children stay active.
    static bool imageOn(const engine::Ref<GameObject>& o) {
        return o->getComponent<engine::Image>()->enabled();
    }
    // Reads the active flag of the image's object, not the component's flag as imageOn does.
    // Selected flags are shown and hidden as whole objects.
    static bool imageShown(const engine::Ref<engine::Image>& image) {
        return image->gameObject().activeSelf();
    }
    static bool interactable(const engine::Ref<GameObject>& o) {
        return o->getComponent<engine::Button>()->interactable;
    }
    // Needs country_select to be set, so the test that clears that field must not call it.
    engine::Dropdown& dropdown() const {
        return *gm->country_select->getComponent<engine::Dropdown>();
    }

    // Writes all three keys at once, so no league can stay current from an earlier value.
    void setLeagues(int asian, int indian, int world) {
        progress::write(prefs(), progress::asian_league_save, asian);
        progress::write(prefs(), progress::indian_league_save, indian);
        progress::write(prefs(), progress::world_league_save, world);
    }

    // Matches a part of a line, so tests can look for the telling words without fixing the whole
    // message.
    bool logged(const std::string& part) const {
        for (const std::string& line : sink.texts())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Counts matching lines, not matches: a line that holds the part twice adds one.
    int loggedCount(const std::string& part) const {
        int n = 0;
        for (const std::string& line : sink.texts())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
};

// ---- The flag grids ---------------------------------------------------------------------

// The widgets of one grid, as the test sees them.
struct Grid {
    const char* name;
    // Pointers to members, because these tables are built before any fixture exists. Each test
    // applies them to its own gm.
    engine::Ref<GameObject> GameManager::*grid;
    engine::Ref<engine::Image> GameManager::*selected;
    engine::Ref<GameObject> GameManager::*change;
    engine::Ref<GameObject> GameManager::*start;
};

// The four tables are also used as identities: a case stores the address of its target, and the
// test compares addresses.
const Grid kMain{"main", &GameManager::all_flags, &GameManager::selected_flag,
                 &GameManager::change_country_button, &GameManager::startButton};
const Grid kAsian{
    "asian", &GameManager::all_flags_asian_league, &GameManager::selected_flag_asian_league,
    &GameManager::change_country_button_asian_league, &GameManager::startButton_asian_league};
const Grid kIndian{
    "indian", &GameManager::all_flags_indian_league, &GameManager::selected_flag_indian_league,
    &GameManager::change_country_button_indian_league, &GameManager::startButton_indian_league};
const Grid kWorld{
    "world", &GameManager::all_flags_world_league, &GameManager::selected_flag_world_league,
    &GameManager::change_country_button_world_league, &GameManager::startButton_world_league};

struct FlagCase {
    const char* name;
    int asian, indian, world;
    // Must point to one of the four tables above, otherwise no grid would count as the target.
    const Grid* target;
    const char* flag;  // what the chosen flag shows for i = 3
};

class FlagSelected : public Profile, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagSelected, ChangesTheCurrentLeaguesGridOnly) {
    const FlagCase& c = GetParam();
    setLeagues(c.asian, c.indian, c.world);
    // Starts at 9 so that reading 3 afterwards proves the choice was stored.
    progress::write(prefs(), progress::saveCountry, 9);
    // Each grid gets the opposite of what a choice produces: grid open, flag image hidden, sprite
    // set to "before". The three grids that are not the target must keep exactly this.
    for (const Grid* g : {&kMain, &kAsian, &kIndian, &kWorld}) {
        (gm->*(g->grid))->setActive(true);
        (gm->*(g->selected))->sprite = "before";
        (gm->*(g->selected))->gameObject().setActive(false);
    }

    gm->flag_selected(3);

    EXPECT_EQ(GameManager::selected_flag_index, 3);
    EXPECT_EQ(progress::read(prefs(), progress::saveCountry), 3);
    for (const Grid* g : {&kMain, &kAsian, &kIndian, &kWorld}) {
        const bool target = g == c.target;
        SCOPED_TRACE(g->name);
        EXPECT_EQ(imageShown(gm->*(g->selected)), target);
        EXPECT_EQ(sprite(gm->*(g->selected)), target ? c.flag : "before");
        EXPECT_EQ(shown(gm->*(g->change)), target);
        EXPECT_EQ(shown(gm->*(g->grid)), !target);
        // The loop above does not set the start and change buttons, so the check on the other
        // grids relies on the fixture leaving them hidden.
        EXPECT_EQ(shown(gm->*(g->start)), target);
    }
}

// The keys are tested in the order Asian, Indian, world, and the first one equal to 1 wins. With
// 0, 1, 1 the Indian grid changes and shows "ind_3"; with 2, 0, 0 no key matches and the main grid
// takes the choice.
INSTANTIATE_TEST_SUITE_P(
    ByLeagueKeys, FlagSelected,
    ::testing::Values(FlagCase{"none", 0, 0, 0, &kMain, "asia_3"},
                      FlagCase{"asian", 1, 0, 0, &kAsian, "asia_3"},
                      FlagCase{"indian", 0, 1, 0, &kIndian, "ind_3"},
                      FlagCase{"world", 0, 0, 1, &kWorld, "world_3"},
                      FlagCase{"asianBeforeIndian", 1, 1, 0, &kAsian, "asia_3"},
                      FlagCase{"indianBeforeWorld", 0, 1, 1, &kIndian, "ind_3"},
                      // Only 1 names the current league.
                      FlagCase{"twoIsNotCurrent", 2, 0, 0, &kMain, "asia_3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Profile, ChangeCountryReopensTheGridAndKeepsTheCountry) {
    setLeagues(0, 1, 0);
    // Counting shows and hides also catches a grid that was closed and reopened, which its final
    // state would not reveal.
    const int mainGridShown = probe(gm->all_flags).shown;
    const int mainGridHidden = probe(gm->all_flags).hidden;
    // Choosing a flag closes the Indian grid and shows its flag and buttons, which gives
    // changeCountry something to reverse.
    gm->flag_selected(5);
    gm->changeCountry();
    EXPECT_TRUE(shown(gm->all_flags_indian_league));
    EXPECT_FALSE(imageShown(gm->selected_flag_indian_league));
    EXPECT_FALSE(shown(gm->change_country_button_indian_league));
    EXPECT_FALSE(shown(gm->startButton_indian_league));
    // Reopening the grid does not clear the choice: 5 stays stored until another flag is picked.
    EXPECT_EQ(progress::read(prefs(), progress::saveCountry), 5);
    // The main profile's grid is not touched.
    EXPECT_EQ(probe(gm->all_flags).shown, mainGridShown);
    EXPECT_EQ(probe(gm->all_flags).hidden, mainGridHidden);
}

TEST_F(Profile, AFlagPastTheGridsListShowsItsFirstFlagWithALogLine) {
    // Two entries make 0 and 1 the valid indexes. Index 7 falls back to entry 0 and is reported in
    // the log.
    gm->all_flags_mainmenu = {"asia_0", "asia_1"};
    gm->flag_selected(7);
    EXPECT_EQ(sprite(gm->selected_flag), "asia_0");
    EXPECT_TRUE(logged("index 7 lies outside"));
}

// ---- Saving the profile -------------------------------------------------------------------

TEST_F(Profile, SavingOutsideALeagueOnlyMarksTheProfileSaved) {
    progress::write(prefs(), progress::saveName, "Mara");
    GameManager::selected_flag_index = 4;
    gm->save_enter_name_playerprefs();
    // The mark is written even though no league is current; the checks below show that the
    // brackets stay empty and the three profiles stay open.
    EXPECT_EQ(progress::read(prefs(), progress::Enter_Name_Panel), 2);
    for (auto* panel : {&gm->asian_profile, &gm->indian_profile, &gm->world_profile})
        EXPECT_TRUE(shown(*panel));
    for (auto* name : {&gm->asian_player_name, &gm->indian_player_name, &gm->world_player_name})
        EXPECT_EQ(textOf(*name), "");
    for (auto* flag : {&gm->asian_tournament_myPlayer, &gm->indian_tournament_myPlayer,
                       &gm->world_tournament_myPlayer})
        EXPECT_EQ(sprite(*flag), "");
}

struct SaveCase {
    const char* name;
    int asian, indian, world;
    // Written to saveName before the save; shownName is what the bracket must display for it.
    std::string storedName;
    engine::Ref<GameObject> GameManager::*panel;
    engine::Ref<engine::Image> GameManager::*bracketFlag;
    engine::Ref<engine::Text> GameManager::*bracketName;
    const char* flag;  // the bracket's flag for selected_flag_index 6
    const char* shownName;
};

class SaveIntoBracket : public Profile, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveIntoBracket, PutsTheNameAndFlagIntoTheCurrentLeague) {
    const SaveCase& c = GetParam();
    setLeagues(c.asian, c.indian, c.world);
    progress::write(prefs(), progress::saveName, c.storedName);
    GameManager::selected_flag_index = 6;
    progress::write(prefs(), progress::saveCountry, 2);  // the bracket reads the last choice
    // Remembered because the save must hide a profile without going through the exclusive panel
    // switch.
    const std::vector<std::string> panelsBefore = showingSwitchPanels();

    gm->save_enter_name_playerprefs();

    EXPECT_FALSE(shown(gm->*c.panel));
    EXPECT_EQ(sprite(gm->*c.bracketFlag), c.flag);
    EXPECT_EQ(textOf(gm->*c.bracketName), c.shownName);
    EXPECT_EQ(progress::read(prefs(), progress::Enter_Name_Panel), 2);
    // All three profiles start visible, so two left showing means that exactly one was closed.
    int profilesShowing = 0;
    for (auto* panel : {&gm->asian_profile, &gm->indian_profile, &gm->world_profile})
        profilesShowing += shown(*panel) ? 1 : 0;
    EXPECT_EQ(profilesShowing, 2);
    // No panel is switched.
    EXPECT_EQ(showingSwitchPanels(), panelsBefore);
}

// An empty name is displayed as "Player". Spaces count as a name and are not trimmed, so "  Ravi
// " appears unchanged, and quotes, ampersands and angle brackets pass through as plain text. The
// Asian case also sets the world key, to show that the earlier league in the order receives the
// profile.
INSTANTIATE_TEST_SUITE_P(
    ByLeague, SaveIntoBracket,
    ::testing::Values(SaveCase{"worldEmptyName", 0, 0, 1, "", &GameManager::world_profile,
                               &GameManager::world_tournament_myPlayer,
                               &GameManager::world_player_name, "world_6", "Player"},
                      SaveCase{"asianTypedName", 1, 0, 1, "Zo\u00eb \"Ace\" O'Neil & <Co>",
                               &GameManager::asian_profile, &GameManager::asian_tournament_myPlayer,
                               &GameManager::asian_player_name, "asia_6",
                               "Zo\u00eb \"Ace\" O'Neil & <Co>"},
                      SaveCase{"indianSpaces", 0, 1, 0, "  Ravi  ", &GameManager::indian_profile,
                               &GameManager::indian_tournament_myPlayer,
                               &GameManager::indian_player_name, "ind_6", "  Ravi  "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Profile, NamesAreStoredExactlyAsTyped) {
    // Covers an empty string, outer spaces, quotes, letters outside ASCII, common separator
    // characters and a length of 64. Storage that trims, escapes, splits or cuts would change at
    // least one of them.
    for (const std::string& name :
         {std::string(""), std::string(" lead and trail "), std::string("\"quoted\""),
          std::string("J\u00f3zef \u0141\u0105cki-\u00d8rsted"), std::string("a,b;c:d=e\\f/g"),
          std::string(64, 'x')}) {
        gm->playernameSave(name);
        EXPECT_EQ(progress::read(prefs(), progress::saveName), name);
        // The added mark makes the two names differ, so a save under the wrong key would be
        // noticed.
        gm->opponentnameSave(name + "!");
        EXPECT_EQ(progress::read(prefs(), progress::saveNameOppo), name + "!");
    }
}

TEST_F(Profile, TheEnterNameButtonHidesTheRectangleBanner) {
    const int before = AdsManagerCode::HideRectBannerAd_calls;
    gm->hideandshownewadsonenternamebutton();
    EXPECT_EQ(AdsManagerCode::HideRectBannerAd_calls, before + 1);
}

// ---- The country drop-down ----------------------------------------------------------------

TEST_F(Profile, TheCountryDropDownStoresItsValueAndOpensTheShotWindow) {
    ShotTimeActivator::readyToShot = false;
    progress::write(prefs(), progress::saveCountry, 1);
    // Set without notifying, so no change handler runs and the stored 7 must come from
    // playercountrySave.
    dropdown().setValueWithoutNotify(7);
    gm->ModeSelection->setActive(true);  // whatever screen is showing
    gm->playercountrySave();
    EXPECT_TRUE(ShotTimeActivator::readyToShot);
    EXPECT_EQ(progress::read(prefs(), progress::saveCountry), 7);
}

TEST_F(Profile, WithoutADropDownTheShotWindowStillOpensAndNothingIsStored) {
    // With no drop-down there is no value to read. The shot window must open regardless, and the
    // stored country stays at 4.
    gm->country_select = nullptr;
    ShotTimeActivator::readyToShot = false;
    progress::write(prefs(), progress::saveCountry, 4);
    gm->playercountrySave();
    EXPECT_TRUE(ShotTimeActivator::readyToShot);
    EXPECT_EQ(progress::read(prefs(), progress::saveCountry), 4);
    EXPECT_TRUE(logged("no country drop-down"));
}

TEST_F(Profile, TheDropDownFollowsAFlagChosenInTheGrid) {
    // Index 5 lies within the twelve options, so the value moves and the caption shows the
    // option's own text, "C5".
    gm->showCountryInEditor(5);
    EXPECT_EQ(dropdown().value(), 5);
    EXPECT_EQ(textOf(dropdown().captionText), "C5");
    // A country past the drop-down's list shows in its caption alone.
    gm->showCountryInEditor(20);
    // Twenty is past the last option, 11, so the value stays at 5. Caption text and flag are set
    // directly instead, the text taken from countryNames.
    EXPECT_EQ(dropdown().value(), 5);
    EXPECT_EQ(textOf(dropdown().captionText), "Land20");
    EXPECT_EQ(sprite(dropdown().captionImage), "flag_20");
    // Showing a country is display alone; the store changes through playercountrySave or
    // flag_selected.
    EXPECT_EQ(progress::read(prefs(), progress::saveCountry), 0);  // nothing stored
}

// ---- Editing the saved profile ------------------------------------------------------------

struct EditGate {
    const char* name;
    // First half of the gate: an empty stored name keeps the profile closed.
    std::string storedName;
    // Second half of the gate: the text of tournamnet_player_name, which must not be exactly
    // "Player".
    std::string label;
    bool opens;
};

class ProfileEditKey : public Profile, public ::testing::WithParamInterface<EditGate> {};

TEST_P(ProfileEditKey, OpensTheProfileOnlyWithANameAndAShownName) {
    const EditGate& c = GetParam();
    progress::write(prefs(), progress::saveName, c.storedName);
    gm->tournamnet_player_name->text = c.label;
    // Starts on another screen, so the panel that shows afterwards tells whether the key was
    // accepted.
    gm->CloseAllPanelActiveOne(gm->ModeSelection.get());

    // The key string selects the action. Opening the profile and styling both editors happen
    // together or not at all.
    gm->tornament_fun("profile_edit_btn_press");

    EXPECT_EQ(shown(gm->ModeSelection), !c.opens);
    EXPECT_EQ(shown(gm->EnterName), c.opens);
    EXPECT_EQ(imageOn(gm->input_go), !c.opens);
    EXPECT_EQ(imageOn(gm->dropDown_go), !c.opens);
    // Child 1 is the drop-down's arrow, which disappears with the box.
    EXPECT_EQ(childImage(gm->dropDown_go, 1).enabled(), !c.opens);
    const Color nameColor = c.opens ? Color::white() : kDark;
    EXPECT_EQ(childText(gm->input_go, 1).color, nameColor);
    EXPECT_EQ(childText(gm->input_go, 2).color, nameColor);
    EXPECT_EQ(childText(gm->input_go, 2).fontSize, c.opens ? 26 : kStartFont);
    EXPECT_EQ(childText(gm->input_go, 1).fontSize, kStartFont);  // only the typed text grows
    EXPECT_EQ(childText(gm->dropDown_go, 0).color, nameColor);
    EXPECT_EQ(childText(gm->dropDown_go, 0).fontSize, c.opens ? 26 : kStartFont);
    // The editors keep their animations here; only the saved displays' keys stop them.
    EXPECT_TRUE(gm->input_go->getComponent<engine::UiAnimation>()->enabled());
}

// Both conditions must hold. "Mara" with the label "Player" is refused, and so is an empty name
// with the label "Mara". A stored name of "Player" is accepted as long as the label differs, and
// one trailing space or a small first letter is difference enough.
INSTANTIATE_TEST_SUITE_P(Gate, ProfileEditKey,
                         ::testing::Values(EditGate{"emptyName", "", "Mara", false},
                                           EditGate{"labelReadsPlayer", "Mara", "Player", false},
                                           EditGate{"bothDefault", "", "Player", false},
                                           EditGate{"nameAndLabel", "Mara", "Edit your profile",
                                                    true},
                                           // "Player" is a name; the label is compared exactly.
                                           EditGate{"defaultName", "Player", "Player ", true},
                                           EditGate{"labelInOtherCase", "Mara", "player", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Profile, TheSavedNameTurnsBackIntoTheStyledNameEditor) {
    // Puts the screen in its state after a save, display showing and editor hidden, so that the
    // key has a swap to make.
    gm->input_go->setActive(false);
    gm->sav_name->setActive(true);
    gm->tornament_fun("saved_name_btn");
    // This key stops the pulsing, while profile_edit_btn_press leaves it running.
    EXPECT_FALSE(gm->input_go->getComponent<engine::UiAnimation>()->enabled());
    EXPECT_FALSE(imageOn(gm->input_go));
    EXPECT_EQ(childText(gm->input_go, 1).color, Color::white());
    EXPECT_EQ(childText(gm->input_go, 2).fontSize, 26);
    EXPECT_FALSE(shown(gm->sav_name));
    EXPECT_TRUE(shown(gm->input_go));
    // The country editor is another key's.
    EXPECT_TRUE(imageOn(gm->dropDown_go));
    EXPECT_TRUE(gm->dropDown_go->getComponent<engine::UiAnimation>()->enabled());
}

TEST_F(Profile, TheSavedCountryTurnsBackIntoTheStyledCountryEditor) {
    // The same state as after a save, for the country: its editor hidden and its display showing.
    gm->dropDown_go->setActive(false);
    gm->sav_country->setActive(true);
    gm->tornament_fun("saved_country_btn");
    EXPECT_FALSE(gm->dropDown_go->getComponent<engine::UiAnimation>()->enabled());
    EXPECT_FALSE(imageOn(gm->dropDown_go));
    EXPECT_EQ(childText(gm->dropDown_go, 0).color, Color::white());
    EXPECT_EQ(childText(gm->dropDown_go, 0).fontSize, 26);
    // The arrow's image goes as well, as it does when the whole profile is opened for editing.
    EXPECT_FALSE(childImage(gm->dropDown_go, 1).enabled());
    EXPECT_FALSE(shown(gm->sav_country));
    EXPECT_TRUE(shown(gm->dropDown_go));
    EXPECT_TRUE(imageOn(gm->input_go));
}

TEST_F(Profile, AnEditorWithTooFewChildrenIsStyledAsFarAsItGoes) {
    GameObject& bare = object("input_go");
    bare.addComponent<engine::Image>();
    // A single child, at index 0. The styling first asks for child 1, so it logs the gap and goes
    // on.
    darkText(object("only", &bare));
    gm->input_go = &bare;
    progress::write(prefs(), progress::saveName, "Mara");
    gm->tornament_fun("profile_edit_btn_press");
    EXPECT_FALSE(bare.getComponent<engine::Image>()->enabled());
    EXPECT_TRUE(logged("has no child 1"));
    // The missing child does not stop the rest of the key's work: the profile still opens.
    EXPECT_TRUE(shown(gm->EnterName));
}

TEST_F(Profile, AfterASaveTheDisplaysShowTheNameAndCountryAsSaved) {
    progress::write(prefs(), progress::saveName, "Zo\u00eb \"Ace\"");
    // Country 14 has no option in the twelve-entry drop-down, so the display has to take its name
    // from countryNames.
    progress::write(prefs(), progress::saveCountry, 14);
    // Both editors are shown first so that hiding them can be seen.
    gm->input_go->setActive(true);
    gm->dropDown_go->setActive(true);
    gm->showSavedProfile();
    EXPECT_EQ(childText(gm->sav_name, 0).text, "Zo\u00eb \"Ace\"");
    EXPECT_EQ(childImage(gm->sav_country, 0).sprite, "flag_14");
    EXPECT_EQ(childText(gm->sav_country, 1).text, "Land14");
    EXPECT_FALSE(shown(gm->input_go));
    EXPECT_FALSE(shown(gm->dropDown_go));
    EXPECT_TRUE(shown(gm->sav_name));
    EXPECT_TRUE(shown(gm->sav_country));
    // An empty name shows as "Player".
    progress::write(prefs(), progress::saveName, "");
    gm->showSavedProfile();
    EXPECT_EQ(childText(gm->sav_name, 0).text, "Player");
}

// ---- The open-match pickers --------------------------------------------------------------

TEST_F(Profile, ThePlayersPickerAtItsLastFlag) {
    gm->openmatch_panel->setActive(true);
    // One step below the last flag the picker accepts, 25.
    gm->playercount_openmatch = 24;
    gm->tournament_quit_functions("player_right_btn");
    EXPECT_EQ(gm->playercount_openmatch, 25);
    EXPECT_EQ(sprite(gm->playerFlag_openmatch), "pick_25");

    // The tests refresh the arrows by an explicit call, separate from the press, which changes the
    // count and the flag.
    gm->refreshOpenMatchArrows();
    EXPECT_FALSE(interactable(gm->playerrightbtn_openmatch));
    EXPECT_TRUE(interactable(gm->playerleftbtn_openmatch));

    gm->tournament_quit_functions("player_left_btn");
    EXPECT_EQ(gm->playercount_openmatch, 24);
    EXPECT_EQ(sprite(gm->playerFlag_openmatch), "pick_24");
    // Back at 24 the picker is between its limits, so both arrows become usable again.
    gm->refreshOpenMatchArrows();
    EXPECT_TRUE(interactable(gm->playerrightbtn_openmatch));
    EXPECT_TRUE(interactable(gm->playerleftbtn_openmatch));
}

TEST_F(Profile, ASecondPressAtALimitBeforeTheRefreshIsRefused) {
    gm->openmatch_panel->setActive(true);
    gm->playercount_openmatch = 24;
    gm->tournament_quit_functions("player_right_btn");
    // The count itself is checked, not just the arrow. From 24 the first press gives 25 and this
    // one changes nothing, although no refresh has disabled the button yet.
    gm->tournament_quit_functions("player_right_btn");
    EXPECT_EQ(gm->playercount_openmatch, 25);
    EXPECT_EQ(sprite(gm->playerFlag_openmatch), "pick_25");

    // The lower limit works alike: from 1 the first press gives 0 and the second is refused.
    gm->opponentcount_openmatch = 1;
    gm->tournament_quit_functions("opponent_left_btn");
    gm->tournament_quit_functions("opponent_left_btn");
    EXPECT_EQ(gm->opponentcount_openmatch, 0);
    EXPECT_EQ(sprite(gm->opponentflag_openmatch), "rival_0");
    // One refresh handles both pickers, each from its own count: the player stands at 25 and the
    // opponent at 0, so opposite arrows go off.
    gm->refreshOpenMatchArrows();
    EXPECT_FALSE(interactable(gm->opponentleftbtn_openmatch));
    EXPECT_TRUE(interactable(gm->opponentrightbtn_openmatch));
    // The player's picker is its own.
    EXPECT_FALSE(interactable(gm->playerrightbtn_openmatch));
    EXPECT_TRUE(interactable(gm->playerleftbtn_openmatch));
}

TEST_F(Profile, ThePickerStopsAt25AlsoWithALongerList) {
    gm->flagsPlayer_openmatch.clear();
    // Thirty flags reach index 29, so a limit taken from the list alone would let this press
    // through to 26.
    for (int i = 0; i < 30; ++i) gm->flagsPlayer_openmatch.push_back("long_" + std::to_string(i));
    gm->playercount_openmatch = 25;
    // The count is set directly, so the matching sprite has to be set by hand as well.
    gm->playerFlag_openmatch->sprite = "long_25";
    gm->tournament_quit_functions("player_right_btn");
    EXPECT_EQ(gm->playercount_openmatch, 25);
    EXPECT_EQ(sprite(gm->playerFlag_openmatch), "long_25");
}

TEST_F(Profile, AtALimitTheOtherArrowKeepsItsState) {
    gm->openmatch_panel->setActive(true);
    // Both arrows start disabled, so any arrow the refresh enables will stand out.
    for (auto* arrow : {&gm->playerleftbtn_openmatch, &gm->playerrightbtn_openmatch})
        (*arrow)->getComponent<engine::Button>()->interactable = false;
    // At 0 the refresh disables the left arrow and does not touch the right one, which stays as it
    // was.
    gm->playercount_openmatch = 0;
    gm->refreshOpenMatchArrows();
    EXPECT_FALSE(interactable(gm->playerleftbtn_openmatch));
    EXPECT_FALSE(interactable(gm->playerrightbtn_openmatch));
    gm->playercount_openmatch = 25;
    gm->refreshOpenMatchArrows();
    EXPECT_FALSE(interactable(gm->playerleftbtn_openmatch));
    // Strictly between the limits both arrows are enabled, which is the way a disabled arrow comes
    // back.
    gm->playercount_openmatch = 12;
    gm->refreshOpenMatchArrows();
    EXPECT_TRUE(interactable(gm->playerleftbtn_openmatch));
    EXPECT_TRUE(interactable(gm->playerrightbtn_openmatch));
}

TEST_F(Profile, TheArrowsAreLeftAloneWhileTheSetUpIsHidden) {
    gm->openmatch_panel->setActive(false);
    // With the panel showing, 25 would disable the right arrow. It stays usable because the
    // refresh does nothing while the panel is hidden.
    gm->playercount_openmatch = 25;
    gm->refreshOpenMatchArrows();
    EXPECT_TRUE(interactable(gm->playerrightbtn_openmatch));
}

TEST_F(Profile, AShortPickerListStopsThePickerWithALogLine) {
    // Three flags end at index 2, so the step to 3 is refused before count or sprite change, well
    // below the fixed limit of 25.
    gm->flagsPlayer_openmatch = {"pick_0", "pick_1", "pick_2"};
    gm->playercount_openmatch = 2;
    gm->playerFlag_openmatch->sprite = "pick_2";
    gm->tournament_quit_functions("player_right_btn");
    EXPECT_EQ(gm->playercount_openmatch, 2);
    EXPECT_EQ(sprite(gm->playerFlag_openmatch), "pick_2");
    EXPECT_TRUE(logged("flagsPlayer_openmatch holds 3 flags"));
}

// ---- The main menu's advertisement ------------------------------------------------------

TEST_F(Profile, BeforeAnyRotationTheAdvertisementOpensTheFourthPromotion) {
    EXPECT_EQ(gm->gamename, 0);
    // No rotation has run, so gamename still has its starting value 0, which leads to the same
    // page as a drawn 0.
    gm->clickadsbtnmainmenu();
    EXPECT_TRUE(logged("promoslot4"));
    for (const char* other : {"promoslot1", "promoslot2", "promoslot3", "promoslot5", "promoslot6"})
        EXPECT_FALSE(logged(other)) << other;
}

TEST_F(Profile, EachGameOnShowOpensItsOwnPage) {
    // Indexed by gamename. The order is not numeric, so the position in this list is what ties a
    // drawn value to its page.
    const char* pages[] = {"promoslot4", "promoslot2", "promoslot1", "promoslot6", "promoslot5"};
    for (int k = 0; k < 5; ++k) {
        // Scripts the next random draw, so the rotation must land on k.
        gm->random().scriptInts({k});
        gm->showmainmenuadbtns();
        EXPECT_EQ(gm->gamename, k);
        EXPECT_EQ(sprite(gm->badmintonimage_adshow), "ad_" + std::to_string(k));
        // The log grows over the loop, so each round compares with its own earlier count.
        const int before = loggedCount(pages[k]);
        gm->clickadsbtnmainmenu();
        EXPECT_EQ(loggedCount(pages[k]), before + 1) << k;
    }
    // None of the five values leads to this page.
    EXPECT_FALSE(logged("promoslot3"));
}

TEST_F(Profile, TheRotationDrawsEveryGameAndNoneAbove4) {
    std::set<int> seen;
    // With even draws the chance of missing one of five values in 300 tries is negligible, so a
    // value not seen points to a wrong range.
    for (int i = 0; i < 300; ++i) {
        gm->showmainmenuadbtns();
        // Assertions end the test at the first value out of range instead of repeating the failure
        // for later draws.
        ASSERT_GE(gm->gamename, 0);
        ASSERT_LE(gm->gamename, 4);
        seen.insert(gm->gamename);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(Profile, TheRotationRunsFromStartEveryOneAndAHalfSeconds) {
    // Must come before wake(), because the first draw happens during it. The second number is for
    // the first repeat.
    gm->random().scriptInts({3, 1});
    wake();
    EXPECT_EQ(gm->gamename, 3);
    EXPECT_EQ(sprite(gm->badmintonimage_adshow), "ad_3");
    // Lies between one interval, 1.5 s, and two, 3 s, so exactly one repeat has run and the second
    // scripted number is showing.
    step(100);  // 1.67 s
    EXPECT_EQ(gm->gamename, 1);
    EXPECT_EQ(sprite(gm->badmintonimage_adshow), "ad_1");
}

TEST_F(Profile, FewerPicturesThanGamesAreSaidOnce) {
    gm->alladbtns = {"ad_0", "ad_1"};
    // Set by hand to see that a draw without a picture leaves the old one in place.
    gm->badmintonimage_adshow->sprite = "ad_1";
    for (int i = 0; i < 3; ++i) {
        // Draws 4 three times, where just indexes 0 and 1 have pictures.
        gm->random().scriptInts({4});
        gm->showmainmenuadbtns();
    }
    // The game on show still changes although its picture is missing, so a click follows the draw
    // and not the picture.
    EXPECT_EQ(gm->gamename, 4);
    EXPECT_EQ(sprite(gm->badmintonimage_adshow), "ad_1");
    // Three draws hit the gap but one line is logged; at one draw every 1.5 s a repeated message
    // would soon fill the log.
    EXPECT_EQ(loggedCount("alladbtns holds 2 pictures"), 1);
}

}  // namespace
}  // namespace velmora::test
