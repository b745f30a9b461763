#pragma once
// A small match scene for the screen tests: the controller with every panel of the
// exclusive switch, the main menu's outer object, the dialogs, the sound button's faces,
// the tutorial hints and three stand-ins for the 3D match objects. Each panel carries a
// probe that counts how often it was shown and hidden. The store is in memory; frames
// are 1/60 s. Tests write saved keys before `wake()`, which shows the controller (its
// creation runs) and runs the first frame (its start).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameManager.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Preferences.h"
#include "scenes/Registration.h"
#include "services/AdsManagerCode.h"

namespace velmora::test {

// Counts the times its object became shown and hidden.
class ShowProbe : public engine::Behaviour {
    VELMORA_COMPONENT(ShowProbe)
public:
    int shown = 0;
    int hidden = 0;
    void onEnable() override { ++shown; }
    void onDisable() override { ++hidden; }
};

class ScreensFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        registerGameClassFields();
        engine::ClassFields::instance().resetAll();
        audio = &engine.addModule<engine::AudioSystem>();
        engine::GameObject& gmObject = engine.scene().createObject("GameManager");
        gmObject.setActive(false);
        gm = &gmObject.addComponent<GameManager>();

        // The sixteen switch panels, in the switch's order.
        const std::vector<std::pair<const char*, engine::Ref<engine::GameObject>*>> panels = {
            {"EnterName", &gm->EnterName},
            {"MenuPenelSet", &gm->MenuPenelSet},
            {"ModeSelection", &gm->ModeSelection},
            {"gamePlayUI", &gm->gamePlayUI},
            {"AsiantournamentPanel", &gm->AsiantournamentPanel},
            {"indianTournamentPanel", &gm->indianTournamentPanel},
            {"matchPanel", &gm->matchPanel},
            {"round2Panel", &gm->round2Panel},
            {"coinsShow_panel", &gm->coinsShow_panel},
            {"network_error_panel", &gm->network_error_panel},
            {"store_panel", &gm->store_panel},
            {"alltournamentsPanel", &gm->alltournamentsPanel},
            {"tournament_Quit_panel", &gm->tournament_Quit_panel},
            {"allleagues_panel", &gm->allleagues_panel},
            {"openmatch_panel", &gm->openmatch_panel},
            {"worldtournamentPanel", &gm->worldtournamentPanel},
        };
        for (const auto& [name, field] : panels) {
            engine::GameObject& p = object(name, true);
            *field = &p;
            switchPanels.push_back(&p);
        }
        mainMenu = &object("MainMenu", true);
        gm->MainMenu = mainMenu;

        Dialogs& d = gm->dialogs;
        for (const auto& [name, field] :
             std::vector<std::pair<const char*, engine::Ref<engine::GameObject>*>>{
                 {"youWinDialog", &d.youWinDialog},
                 {"youLoseDialog", &d.youLoseDialog},
                 {"pauseDialog", &d.pauseDialog},
                 {"quitDialog", &d.quitDialog},
                 {"settingDialog", &d.settingDialog},
                 {"pause_Panel_forTM", &d.pause_Panel_forTM}})
            *field = &object(name, false);

        gm->soundOn = &object("soundOn", true);
        gm->soundOff = &object("soundOff", true);
        for (auto* hint :
             {&gm->straight_t, &gm->right_t, &gm->left_t, &gm->switch_t, &gm->swipe_t}) {
            engine::GameObject& h = object("hint", true);
            *hint = &h;
            hints.push_back(&h);
        }
        for (const char* name : {"Player", "Opponent", "Ball"}) {
            engine::GameObject& o = object(name, true);
            gm->allgameplayobjects.push_back(&o);
            gameplay.push_back(&o);
        }
    }

    void TearDown() override { engine::ClassFields::instance().resetAll(); }

    // Shows the controller (creation) and runs one frame (start).
    void wake() {
        gm->gameObject().setActive(true);
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.advance(kFrame);
    }

    engine::Preferences& prefs() { return engine.prefs(); }

    static bool shown(const engine::Ref<engine::GameObject>& o) {
        return o.get() && o->activeSelf();
    }
    static ShowProbe& probe(const engine::Ref<engine::GameObject>& o) {
        return *o->getComponent<ShowProbe>();
    }

    // The switch panels showing now, by name.
    std::vector<std::string> showingSwitchPanels() const {
        std::vector<std::string> out;
        for (const engine::GameObject* p : switchPanels)
            if (p->activeSelf()) out.push_back(p->name());
        return out;
    }

    engine::Engine engine;
    engine::AudioSystem* audio = nullptr;
    GameManager* gm = nullptr;
    std::vector<engine::GameObject*> switchPanels;
    engine::GameObject* mainMenu = nullptr;
    std::vector<engine::GameObject*> hints;
    std::vector<engine::GameObject*> gameplay;

private:
    engine::GameObject& object(const std::string& name, bool active) {
        engine::GameObject& o = engine.scene().createObject(name);
        o.addComponent<ShowProbe>();
        o.setActive(active);
        return o;
    }
};

}  // namespace velmora::test
