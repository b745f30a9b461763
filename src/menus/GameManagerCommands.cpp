// A stand-in for the menu command keys and the screen operations of the career flow, so
// the scene's buttons have their operations before the real tables exist. Only the keys
// the screens need to move between themselves and to quit are carried out here, with
// their full steps; "friendlypress" opens the match screen without the match's set-up;
// every other key is logged as not handled. The career-flow work replaces this file.
#include <string>

#include "game/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/AdsManagerCode.h"

namespace velmora {

namespace {

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

bool showing(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeSelf();
}

void notHandled(const std::string& key) { engine::logInfo("command not handled yet: " + key); }

}  // namespace

void GameManager::tornament_fun(const std::string& param) {
    if (param == "enternameback") {
        setShown(network_error_panel, false);
        if (showing(rewarded_video_panel)) {
            setShown(rewarded_video_panel, false);
            setShown(enter_name_panel, true);
            return;
        }
        setShown(ModeSelection, true);
        setShown(EnterName, false);
    } else if (param == "friendlypress") {
        // The panels only: flags, names, uniforms and the match marker come with the table.
        engine::logInfo("command partly handled: friendlypress (the match screen only)");
        setShown(ModeSelection, false);
        setShown(gamePlayUI, true);
    } else {
        notHandled(param);
    }
}

void GameManager::tournament_quit_functions(const std::string& pass) {
    if (pass == "allleaguesbtnclickf") {
        CloseAllPanelActiveOne(allleagues_panel.get());
        AdsManagerCode::LogEvent("allleagues_btn_clicked");
    } else if (pass == "openmatchbtnclickf") {
        CloseAllPanelActiveOne(openmatch_panel.get());
        AdsManagerCode::LogEvent("open_match_clicked");
    } else if (pass == "quit_button_show") {
        AdsManagerCode::ShowRectBannerAd(AdPosition::BottomLeft);
        Quit();
    } else {
        notHandled(pass);
    }
}

void GameManager::Play() {
    setShown(MainMenu, false);
    setShown(MenuPenelSet, false);
    setShown(ModeSelection, true);
}

// The picture rotation comes with the profile screen's widgets.
void GameManager::showmainmenuadbtns() {}

}  // namespace velmora
