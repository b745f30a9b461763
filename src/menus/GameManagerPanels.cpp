// GameManager's screen operations: the exclusive panel switch, the gameplay objects, Back,
// the menu button, pause and resume, the quit and settings dialogs, sound, and the small
// button operations of the match scene.
#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/ShotTimeActivator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/RefHelpers.h"
#include "services/AdsManagerCode.h"

namespace velmora {

namespace {

// "friendlyMatch" and "tournamentMatch" after a resumed match: the start marker is used up.
constexpr int kMatchMarkerDone = 3;

using PanelRef = engine::Ref<engine::GameObject>;

using engine::setShown;
using engine::showing;

void setMasterVolume(const engine::GameObject& owner, float volume) {
    if (engine::AudioSystem* audio = engine::audioOf(owner.scene().engine()))
        audio->setMasterVolume(volume);
}

}  // namespace

// ---- The exclusive switch and the gameplay objects ------------------------------------------

std::vector<PanelRef> GameManager::switchPanels() const {
    return {EnterName,
            MenuPenelSet,
            ModeSelection,
            gamePlayUI,
            AsiantournamentPanel,
            indianTournamentPanel,
            matchPanel,
            round2Panel,
            coinsShow_panel,
            network_error_panel,
            store_panel,
            alltournamentsPanel,
            tournament_Quit_panel,
            allleagues_panel,
            openmatch_panel,
            worldtournamentPanel};
}

void GameManager::CloseAllPanelActiveOne(engine::GameObject* pnlActive) {
    // A panel already showing goes through a hide and a show, so its start-of-showing
    // steps and animations run again.
    if (pnlActive && pnlActive->activeSelf()) pnlActive->setActive(false);
    for (const PanelRef& panel : switchPanels()) setShown(panel, false);
    if (pnlActive)
        pnlActive->setActive(true);
    else
        engine::logWarning(
            "GameManager.CloseAllPanelActiveOne: no panel to show; every switch panel hidden");
}

void GameManager::showgameplayobjects() {
    for (const auto& o : allgameplayobjects)
        if (engine::GameObject* obj = o.get()) obj->setActive(true);
}

void GameManager::hidegameplayobjects() {
    for (const auto& o : allgameplayobjects)
        if (engine::GameObject* obj = o.get()) obj->setActive(false);
}

void GameManager::HideRectBannerAd() { AdsManagerCode::HideRectBannerAd(); }

// ---- Back and the menu button -------------------------------------------------------------

void GameManager::Back() {
    time().timeScale = 1.0f;
    if (showing(ModeSelection)) {
        setShown(MainMenu, true);
        CloseAllPanelActiveOne(MenuPenelSet.get());
        return;
    }
    if (showing(alltournamentsPanel)) {
        CloseAllPanelActiveOne(ModeSelection.get());
        return;
    }
    // The test is on the win dialog, not on the kind of match: a friendly win asks too.
    if (showing(AsiantournamentPanel) || showing(indianTournamentPanel) ||
        showing(worldtournamentPanel) || showing(dialogs.youWinDialog)) {
        AdsManagerCode::ShowRectBannerAd(AdPosition::BottomLeft);
        setShown(tournament_Quit_panel, true);
        return;
    }
    if (showing(allleagues_panel) || showing(openmatch_panel))
        CloseAllPanelActiveOne(ModeSelection.get());
}

void GameManager::menuButton() {
    time().timeScale = 1.0f;
    if (_isATournament) {
        // The dialog underneath stays; the prompt's "yes" and "no" decide.
        setShown(tournament_Quit_panel, true);
        return;
    }
    HideRectBannerAd();
    if (showing(dialogs.pauseDialog)) AdsManagerCode::ShowInterstitialAd2();
    resetMethod();
    setShown(gamePlayUI, false);
    setShown(ModeSelection, true);
    setShown(dialogs.pauseDialog, false);
    setShown(dialogs.youWinDialog, false);
    setShown(dialogs.youLoseDialog, false);
}

// ---- Pause and resume -----------------------------------------------------------------------

// The pause stops play through the time scale alone; the rally gate is left as it is.
void GameManager::pauseMethod() {
    AdsManagerCode::ShowRectBannerAd(AdPosition::BottomLeft);
    hidegameplayobjects();
    ShotTimeActivator::readyToShot = true;
    setShown(dialogs.pauseDialog, true);
    setShown(gamePlayUI, false);
    time().timeScale = 0.0f;
}

void GameManager::resume() {
    HideRectBannerAd();
    showgameplayobjects();
    time().timeScale = 1.0f;
    setShown(dialogs.pauseDialog, false);
    setShown(gamePlayUI, true);
    progress::write(prefs(), progress::friendlyMatch, kMatchMarkerDone);
}

// The league pause is opened by the scene's own panel: no banner and no gameplay objects here.
void GameManager::resume_while_tornament() {
    isPaused = false;
    setShown(dialogs.pause_Panel_forTM, false);
    setShown(gamePlayUI, true);
    time().timeScale = 1.0f;
    progress::write(prefs(), progress::tournamentMatch, kMatchMarkerDone);
}

void GameManager::fortimescale() { time().timeScale = 0.0f; }

void GameManager::falsePause() { isPaused = false; }

// ---- Quit -----------------------------------------------------------------------------------

void GameManager::Quit() {
    const bool dialogShown = !showing(dialogs.quitDialog);
    setShown(dialogs.quitDialog, dialogShown);
    setShown(MenuPenelSet, !dialogShown);
}

// Every write is already in the store; the front end ends the program after this frame.
void GameManager::quitYes() {
    engine::logInfo("GameManager.quitYes: quitting");
    gameObject().scene().engine().requestQuit();
}

void GameManager::quitNo() {
    setShown(dialogs.quitDialog, false);
    setShown(MenuPenelSet, true);
    HideRectBannerAd();
    AdsManagerCode::ShowInterstitialAd2();
}

void GameManager::more() {}

// ---- Settings and sound ---------------------------------------------------------------------

void GameManager::setting() {
    const bool dialogShown = !showing(dialogs.settingDialog);
    setShown(dialogs.settingDialog, dialogShown);
    setShown(MenuPenelSet, !dialogShown);
}

// The master volume scales every sound of the game; there is no separate music setting.
void GameManager::soundOnOf() {
    engine::Preferences& p = prefs();
    const bool wasOn = progress::read(p, progress::sound) != 0;
    setMasterVolume(gameObject(), wasOn ? 0.0f : 1.0f);
    setShown(soundOn, !wasOn);
    setShown(soundOff, wasOn);
    progress::write(p, progress::sound, wasOn ? 0 : 1);
}

// ---- Small operations -------------------------------------------------------------------------

void GameManager::hidebannerOnRestart() {
    HideRectBannerAd();
    showgameplayobjects();
}

void GameManager::deletePrefsMethod() {
    prefs().deleteAll();
    engine::logInfo("GameManager.deletePrefsMethod: every saved key deleted");
}

void GameManager::showInterstitialOnce() { AdsManagerCode::ShowSplashInterstitialAd(); }

// ---- Name table ---------------------------------------------------------------------------------

void GameManager::exposeScreenOperations(engine::Operations& ops) {
    ops.add("CloseAllPanelActiveOne", this, &GameManager::CloseAllPanelActiveOne);
    ops.add("Back", this, &GameManager::Back);
    ops.add("menuButton", this, &GameManager::menuButton);
    ops.add("pauseMethod", this, &GameManager::pauseMethod);
    ops.add("resume", this, &GameManager::resume);
    ops.add("resume_while_tornament", this, &GameManager::resume_while_tornament);
    ops.add("fortimescale", this, &GameManager::fortimescale);
    ops.add("falsePause", this, &GameManager::falsePause);
    ops.add("Quit", this, &GameManager::Quit);
    ops.add("quitYes", this, &GameManager::quitYes);
    ops.add("quitNo", this, &GameManager::quitNo);
    ops.add("more", this, &GameManager::more);
    ops.add("setting", this, &GameManager::setting);
    ops.add("soundOnOf", this, &GameManager::soundOnOf);
    ops.add("hidebannerOnRestart", this, &GameManager::hidebannerOnRestart);
    ops.add("deletePrefsMethod", this, &GameManager::deletePrefsMethod);
    ops.add("showInterstitialOnce", this, &GameManager::showInterstitialOnce);
    ops.add("tornament_fun", this, &GameManager::tornament_fun);
    ops.add("tournament_quit_functions", this, &GameManager::tournament_quit_functions);
    ops.add("Play", this, &GameManager::Play);
    ops.add("showmainmenuadbtns", this, &GameManager::showmainmenuadbtns);
}

}  // namespace velmora
