// The player's profile, the flag grids and the open-match pickers.
#include "game/GameManager.h"
#include "platform/Fields.h"
#include "platform/Operations.h"

namespace velmora {

void GameManager::refreshOpenMatchArrows() {}

void GameManager::exposeProfileOperations(engine::Operations&) {}

void GameManager::exposeProfileFields(engine::Fields&) {}

void GameManager::registerProfileClassFields() {}

}  // namespace velmora
