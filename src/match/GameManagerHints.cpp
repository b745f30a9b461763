// The match screen's tutorial hints and the help button.
#include "game/GameManager.h"
#include "platform/Fields.h"
#include "platform/GameTime.h"
#include "platform/Operations.h"

namespace velmora {

void GameManager::showTut3() { time().timeScale = 0.0f; }

void GameManager::exposeHintOperations(engine::Operations& ops) {
    ops.add("showTut3", this, &GameManager::showTut3);
}

// The hints and the help button are objects; their only state is their active flags.
void GameManager::exposeHintFields(engine::Fields&) {}

void GameManager::registerHintClassFields() {}

}  // namespace velmora
