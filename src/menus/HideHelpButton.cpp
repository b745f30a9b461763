#include "menus/HideHelpButton.h"

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "platform/Log.h"
#include "platform/ui/RefHelpers.h"

namespace velmora {

namespace {

// "help" once the player has dismissed the help button.
constexpr int kHelpDismissed = 2;

}  // namespace

void HideHelpButton::start() {
    const GameManager* gm = GameManager::instance;
    if (!gm) {
        engine::logWarning("help button: no game controller, the help button is left as it is");
        return;
    }
    engine::setShown(gm->help_btn, progress::read(prefs(), progress::help) != kHelpDismissed);
}

}  // namespace velmora
