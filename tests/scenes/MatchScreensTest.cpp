// The screens of the match scene as the game installs them: every panel and dialog field of
// the controller filled with an object named as the field, the menus first and the match
// hidden, every button's listeners reaching an operation that exists, every picture
// painted, and every screen with a way out.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Game.h"
#include "scenes/InstalledGameFixture.h"

namespace velmora::test {
namespace {

using engine::GameObject;
using FieldList = std::vector<std::pair<const char*, const engine::Ref<GameObject>*>>;

// Pairs the controller's panel and dialog fields with their names and checks them against the
// scene that the InstalledGame fixture provides through engine and gm. One list covers the fields
// on gm, the other those on gm->dialogs, and a recursive search gathers the buttons below a
// screen. Several tests walk both lists, so a screen added there is picked up by each of them.
// Much of the checking goes by name: a field, its scene object and its title have to be renamed
// together. The tests read the state the scene starts in, except the last, which loads the scene
// again.
class MatchScreens : public InstalledGame {
protected:
    // Each entry holds the address of the field, not the object in it, so a caller sees what the
    // field holds when it dereferences. The addresses point into gm and are good only while it
    // lives. The string must match the scene object's name exactly, as it is also used to build
    // title names.
    FieldList panelFields() const {
        return {{"MainMenu", &gm->MainMenu},
                {"MenuPenelSet", &gm->MenuPenelSet},
                {"ModeSelection", &gm->ModeSelection},
                {"gamePlayUI", &gm->gamePlayUI},
                {"EnterName", &gm->EnterName},
                {"enter_name_panel", &gm->enter_name_panel},
                {"rewarded_video_panel", &gm->rewarded_video_panel},
                {"network_error_panel", &gm->network_error_panel},
                {"alltournamentsPanel", &gm->alltournamentsPanel},
                {"allleagues_panel", &gm->allleagues_panel},
                {"AsiantournamentPanel", &gm->AsiantournamentPanel},
                {"indianTournamentPanel", &gm->indianTournamentPanel},
                {"worldtournamentPanel", &gm->worldtournamentPanel},
                {"matchPanel", &gm->matchPanel},
                {"round2Panel", &gm->round2Panel},
                {"matchPanel_Round2", &gm->matchPanel_Round2},
                {"coinsShow_panel", &gm->coinsShow_panel},
                {"tournament_Quit_panel", &gm->tournament_Quit_panel},
                {"openmatch_panel", &gm->openmatch_panel},
                {"store_panel", &gm->store_panel},
                {"gift_panel", &gm->gift_panel},
                {"error_gift_panel", &gm->error_gift_panel},
                {"privacypolicy", &gm->privacypolicy},
                {"asian_profile", &gm->asian_profile},
                {"indian_profile", &gm->indian_profile},
                {"world_profile", &gm->world_profile},
                {"asian_zadudevev_champion_panel", &gm->asian_zadudevev_champion_panel},
                {"indian_zadudevev_champion_panel", &gm->indian_zadudevev_champion_panel},
                {"world_zadudevev_champion_panel", &gm->world_zadudevev_champion_panel},
                {"soundOn", &gm->soundOn},
                {"soundOff", &gm->soundOff}};
    }

    FieldList dialogFields() const {
        // Has to be a reference: the list returns addresses of these members, and a local copy
        // would leave them dangling.
        const Dialogs& d = gm->dialogs;
        return {{"youWinDialog", &d.youWinDialog},
                {"youLoseDialog", &d.youLoseDialog},
                {"pauseDialog", &d.pauseDialog},
                {"quitDialog", &d.quitDialog},
                {"settingDialog", &d.settingDialog},
                {"SecondRoundPanel", &d.SecondRoundPanel},
                {"pause_Panel_forTM", &d.pause_Panel_forTM},
                {"youlose_text_image", &d.youlose_text_image},
                {"youwin_text_image", &d.youwin_text_image},
                {"restart_not_enough_dialog", &d.restart_not_enough_dialog},
                {"restart_networkError_dialog", &d.restart_networkError_dialog},
                {"youLoseDialog_tournament", &d.youLoseDialog_tournament}};
    }

    // The buttons under `root` that are shown when `root` is.
    static std::vector<const engine::Button*> buttonsUnder(const GameObject& root) {
        std::vector<const engine::Button*> out;
        // Depth first, with the root's own button ahead of its children's. A leaf without a button
        // gives an empty list, which ends the recursion. No active flag is read, so a screen that
        // is hidden at the start can be searched too.
        if (const auto* b = root.getComponent<engine::Button>()) out.push_back(b);
        for (const GameObject* child : root.children())
            for (const engine::Button* b : buttonsUnder(*child)) out.push_back(b);
        return out;
    }
};

TEST_F(MatchScreens, EveryPanelAndDialogFieldHoldsTheObjectOfItsName) {
    FieldList all = panelFields();
    for (const auto& d : dialogFields()) all.push_back(d);
    std::set<const GameObject*> distinct;
    for (const auto& [name, field] : all) {
        const GameObject* o = field->get();
        // Ends the test at the first empty field, since the lines below dereference the object.
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->name(), name);
        EXPECT_EQ(engine.scene().findAll(name).size(), 1u)
            << name << " must be the only object of its name";
        distinct.insert(o);
    }
    // The 31 panels and 12 dialogs must give 43 different objects. Two fields sharing one object
    // would insert the same pointer twice and leave 42.
    EXPECT_EQ(distinct.size(), all.size());
    // A fixed count: adding a panel to the switch group, or dropping one, means changing this
    // number too.
    EXPECT_EQ(gm->switchPanels().size(), 16u);
}

TEST_F(MatchScreens, TheMenusComeFirstWithTheMatchHidden) {
    // A fresh store: the profile screen, over the main menu's outer object.
    std::vector<std::string> showing;
    // Names are collected instead of counted, so a failure prints which panels are open. The
    // comparison below fails for no open panel as well as for an extra one.
    for (const auto& p : gm->switchPanels())
        if (p->activeSelf()) showing.push_back(p->name());
    EXPECT_EQ(showing, std::vector<std::string>{"EnterName"});
    EXPECT_TRUE(gm->MainMenu->activeSelf());
    for (const auto& o : gm->allgameplayobjects) EXPECT_FALSE(o->activeSelf()) << o->name();
    for (const auto& [name, field] : dialogFields()) EXPECT_FALSE((*field)->activeSelf()) << name;
    const auto* ui = engine.module<engine::UiSystem>();
    ASSERT_NE(ui, nullptr);
    // The checks above read each object's own flag; these two ask the UI system about one button
    // from the open profile screen and one from the hidden match screen.
    EXPECT_TRUE(ui->isShowing(*engine.scene().find("enterNameContinue")));
    EXPECT_FALSE(ui->isShowing(*engine.scene().find("pauseButton")));
}

TEST_F(MatchScreens, EveryButtonCallsOperationsThatExist) {
    int buttons = 0;
    for (const engine::Button* b : engine.scene().findComponents<engine::Button>()) {
        ++buttons;
        ASSERT_FALSE(b->onClick.persistent().empty()) << b->gameObject().name() << " calls nothing";
        for (const engine::PersistentListener& l : b->onClick.persistent()) {
            // Checked before the target is dereferenced below. The operation is held as a name, so
            // a misspelt one compiles and has to be looked up here to be noticed.
            ASSERT_TRUE(l.target) << b->gameObject().name();
            EXPECT_NE(l.target->operations().find(l.operation), nullptr)
                << b->gameObject().name() << " calls a missing " << l.operation;
        }
    }
    // Keeps the loop from passing on a scene with few or no buttons.
    EXPECT_GT(buttons, 60);
}

TEST_F(MatchScreens, EveryScreenHasATitleAndAWayOn) {
    // The switch panels and dialogs a player can stand on, except the match screen's
    // frames whose buttons come with the match end and league set-up.
    const std::set<std::string> noButtonYet = {"matchPanel_Round2", "youlose_text_image",
                                               "youwin_text_image"};
    FieldList screens;
    for (const auto& p : panelFields()) screens.push_back(p);
    for (const auto& d : dialogFields()) screens.push_back(d);
    // These 12 of the 43 fields are left out of the loop, which leaves 31 to check: 28 for a
    // button and 29 for a title.
    const std::set<std::string> notScreens = {"MainMenu",
                                              "enter_name_panel",
                                              "asian_profile",
                                              "indian_profile",
                                              "world_profile",
                                              "asian_zadudevev_champion_panel",
                                              "indian_zadudevev_champion_panel",
                                              "world_zadudevev_champion_panel",
                                              "soundOn",
                                              "soundOff",
                                              "gamePlayUI",
                                              "MenuPenelSet"};
    for (const auto& [name, field] : screens) {
        if (notScreens.count(name)) continue;
        const GameObject& root = **field;
        // Excuses the missing button only; matchPanel_Round2 must still have its title.
        if (!noButtonYet.count(name)) {
            EXPECT_FALSE(buttonsUnder(root).empty()) << name << " has no button";
        }
        if (std::string(name).find("text_image") == std::string::npos) {
            // The title is found by name: quitDialog needs a child called quitDialogTitle, with a
            // Text that is not empty.
            const GameObject* title = root.findChild(std::string(name) + "Title");
            ASSERT_NE(title, nullptr) << name;
            ASSERT_NE(title->getComponent<engine::Text>(), nullptr) << name;
            EXPECT_FALSE(title->getComponent<engine::Text>()->text.empty()) << name;
        }
    }
    // Skipped by the loop, so its buttons are checked here without asking for a title.
    EXPECT_FALSE(buttonsUnder(*gm->MenuPenelSet).empty());
    // The match screen offers pause, restart and the control switch.
    for (const char* name : {"pauseButton", "restartButton", "changeControlButton"}) {
        // Searched from gamePlayUI, so a button of the same name on another screen would not
        // count.
        const GameObject* b = gm->gamePlayUI->findChild(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_NE(b->getComponent<engine::Button>(), nullptr) << name;
    }
}

TEST_F(MatchScreens, EveryPictureIsPaintedAndTheScreensDrawOverTheMatch) {
    auto* render = engine::renderOf(engine);
    ASSERT_NE(render, nullptr);
    // The country flags are painted by the desktop and web front ends once the scene is
    // built; plain stand-ins take their place here. Every other picture is the scene's own.
    engine::TextureRegistry& textures = render->textures();
    // A name already registered keeps its sprite, and one that appears in several lists is added
    // once.
    for (const auto* flags :
         {&gm->flags_players, &gm->all_flags_mainmenu, &gm->indian_league_flags,
          &gm->world_league_flags, &gm->flagsPlayer_openmatch, &gm->flagsOpponent_openmatch})
        for (const std::string& name : *flags)
            if (!textures.sprite(name))
                textures.addSprite(name, textures.createTexture(name, 1, 1));
    int rounded = 0;
    for (const engine::Image* image : engine.scene().findComponents<engine::Image>()) {
        // An image with no sprite name has nothing to look up and is left out of the count.
        if (image->sprite.empty()) continue;
        ++rounded;
        EXPECT_NE(render->textures().sprite(image->sprite), nullptr) << image->gameObject().name();
    }
    EXPECT_GT(rounded, 60);
    const auto* menus = engine.scene().find("MenuCanvas")->getComponent<engine::Canvas>();
    // Found by going from the match screen to its root canvas, so the comparison holds for
    // whichever canvas carries it.
    const auto* match = engine::Canvas::rootOf(*gm->gamePlayUI);
    ASSERT_NE(menus, nullptr);
    ASSERT_NE(match, nullptr);
    EXPECT_GT(menus->sortOrder, match->sortOrder);
}

TEST_F(MatchScreens, ASecondLoadPaintsNothingNew) {
    // Counts the names registered by the first load. A load that made up new names would raise the
    // count; repainting under an existing name would not show here.
    const std::size_t sprites = engine::renderOf(engine)->textures().spriteNames().size();
    engine.loadScene("ZadUdevev");
    EXPECT_EQ(engine::renderOf(engine)->textures().spriteNames().size(), sprites);
}

}  // namespace
}  // namespace velmora::test
