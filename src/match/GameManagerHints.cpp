// The match screen's tutorial hints and the help button.
#include "game/GameManager.h"
#include "platform/Fields.h"
#include "platform/Operations.h"

namespace velmora {

void GameManager::exposeHintOperations(engine::Operations&) {}

void GameManager::exposeHintFields(engine::Fields&) {}

void GameManager::registerHintClassFields() {}

}  // namespace velmora
