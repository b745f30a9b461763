// The league brackets drawn from the stored win counts, and the difficulty sliders.
#include "game/GameManager.h"
#include "platform/Fields.h"
#include "platform/Operations.h"

namespace velmora {

void GameManager::exposeBracketOperations(engine::Operations&) {}

void GameManager::exposeBracketFields(engine::Fields&) {}

void GameManager::registerBracketClassFields() {}

}  // namespace velmora
