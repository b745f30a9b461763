// GameManager's creation and start in the match scene: the first screen, the once-per-run
// preparation of the advertising placements, and what every start of the scene resets
// (tournament keys, the player's name, the run's flags, the court, sound and banner).
#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/RefHelpers.h"
#include "services/AdsManagerCode.h"

namespace velmora {

int GameManager::tournament_counter_int = 0;
bool GameManager::rewardonotherpanel = false;
bool GameManager::doublerewardbool = false;
bool GameManager::losepracticeyaopenchallengematch = false;

namespace {

// The main-menu advertisement picture changes this often, game seconds.
constexpr float kAdButtonPeriod = 1.5f;
// "Enter_Name_Panel" reads this once the profile has been saved.
constexpr int kProfileSaved = 2;
// "forTutorial": pending on a first run, completed after the swipe tutorial.
constexpr int kTutorialPending = 2;
constexpr int kTutorialDone = 3;

using engine::setShown;

}  // namespace

void GameManager::awake() {
    hidegameplayobjects();
    instance = this;
    gameMangaerScript = this;
    AdsManagerCode::rewardClient = this;
    store_mainmenu_btn = false;
    store_modeselection_btn = false;
    store_entername_btn = false;

    // The profile screen until a profile has been saved once, the main menu afterwards.
    const bool profileSaved = progress::read(prefs(), progress::Enter_Name_Panel) == kProfileSaved;
    CloseAllPanelActiveOne(profileSaved ? MenuPenelSet.get() : EnterName.get());

    // Once per run, not on every load of the match scene.
    if (!AdsManagerCode::adsinitoncef) {
        AdsManagerCode::Initialize_MainMenuAds();
        AdsManagerCode::Initialize_GameplayAds();
        AdsManagerCode::adsinitoncef = true;
    }
}

void GameManager::start() {
    engine::Preferences& p = prefs();
    invokeRepeating("showmainmenuadbtns", 0.0f, kAdButtonPeriod);

    rewardonotherpanel = false;
    doublerewardbool = false;
    losepracticeyaopenchallengematch = false;

    progress::write(p, progress::help, 1);

    playercount_openmatch = 0;
    opponentcount_openmatch = 0;
    coinsonwinpanelreward = 0;
    xponwinpanelreward = 0;
    doubleRewardOpen = false;

    // A tournament never survives a restart of the scene, nor does a typed name.
    progress::write(p, progress::saveName, "Player");
    for (const progress::IntKey key :
         {progress::asian_league_save, progress::indian_league_save, progress::world_league_save,
          progress::FIRSTWIN, progress::FIRSTWININD, progress::FIRSTWINWORLD})
        progress::write(p, key, 0);
    tournament_counter_int = 0;
    _isATournament = false;

    // Written back so the key exists from here on.
    progress::write(p, progress::totalcoins, progress::read(p, progress::totalcoins));

    if (!progress::has(p, progress::forTutorial)) {
        progress::write(p, progress::forTutorial, kTutorialPending);
    } else if (progress::read(p, progress::forTutorial) == kTutorialDone) {
        for (const auto* hint : {&straight_t, &right_t, &left_t, &switch_t, &swipe_t})
            setShown(*hint, false);
    }

    resetMethod();

    if (!progress::has(p, progress::sound)) progress::write(p, progress::sound, 1);
    const bool soundWanted = progress::read(p, progress::sound) != 0;
    if (engine::AudioSystem* audio = engine::audioOf(gameObject().scene().engine()))
        audio->setMasterVolume(soundWanted ? 1.0f : 0.0f);
    setShown(soundOn, soundWanted);
    setShown(soundOff, !soundWanted);

    AdsManagerCode::ShowBannerAd(AdPosition::Top);
}

void GameManager::exposeScreenFields(engine::Fields& fields) {
    fields.add("store_mainmenu_btn", store_mainmenu_btn);
    fields.add("store_modeselection_btn", store_modeselection_btn);
    fields.add("store_entername_btn", store_entername_btn);
    fields.add("playercount_openmatch", playercount_openmatch);
    fields.add("opponentcount_openmatch", opponentcount_openmatch);
    fields.add("coinsonwinpanelreward", coinsonwinpanelreward);
    fields.add("xponwinpanelreward", xponwinpanelreward);
    fields.add("doubleRewardOpen", doubleRewardOpen);
}

void GameManager::registerScreenClassFields() {
    auto& cf = engine::ClassFields::instance();
    cf.add("GameManager.tournament_counter_int", tournament_counter_int);
    cf.add("GameManager.rewardonotherpanel", rewardonotherpanel);
    cf.add("GameManager.doublerewardbool", doublerewardbool);
    cf.add("GameManager.losepracticeyaopenchallengematch", losepracticeyaopenchallengematch);
}

}  // namespace velmora
