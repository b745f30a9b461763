// The controller's per-frame refresh: every frame, on every screen and during matches, it
// redraws what the store and the controller's flags say, in a fixed order.
#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/ShotTimeActivator.h"
#include "platform/ui/RefHelpers.h"

namespace velmora {

namespace {

// "friendlyMatch" and "tournamentMatch": a match of that kind has just started, and the
// refresh has seen it.
constexpr int kMatchStarted = 2;
constexpr int kMatchMarkerSeen = 3;

using engine::setShown;

// The shop buttons only ask for the shop; it opens here, over whatever is showing.
void openRequestedShop(GameManager& gm) {
    for (bool* request :
         {&gm.store_mainmenu_btn, &gm.store_modeselection_btn, &gm.store_entername_btn}) {
        if (!*request) continue;
        setShown(gm.store_panel, true);
        *request = false;
    }
}

void applyControlOverlay(const GameManager& gm) {
    setShown(gm.touch_btn, !gm.changeC);
    setShown(gm.full_btns, gm.changeC);
}

}  // namespace

void GameManager::consumeMatchMarkers() {
    engine::Preferences& p = prefs();
    // Until the store changes, a look that found no match just started finds none again.
    if (RefreshReads::unchangedSince(p, markersIdle_)) return;
    if (refreshReads_.read(p, progress::friendlyMatch, kMarkerPins) == kMatchStarted) {
        ShotTimeActivator::readyToShot = true;
        progress::write(p, progress::friendlyMatch, kMatchMarkerSeen);
    } else if (refreshReads_.read(p, progress::tournamentMatch, kMarkerPins + 1) == kMatchStarted) {
        progress::write(p, progress::tournamentMatch, kMatchMarkerSeen);
    } else {
        markersIdle_ = RefreshReads::markOf(p);
    }
}

void GameManager::update() {
    refreshOpenMatchArrows();
    refreshBrackets();
    refreshDifficultySliders();
    openRequestedShop(*this);
    refreshBalanceTexts();
    // A raised skill overrides the difficulty the sliders were just given.
    refreshSkillDisplay();
    applyControlOverlay(*this);
    consumeMatchMarkers();
    updateDebugReadout();
}

}  // namespace velmora
