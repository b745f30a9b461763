// The skills and the shop: the skill step, the skill and balance displays.
#include "game/GameManager.h"
#include "platform/Fields.h"
#include "platform/Operations.h"

namespace velmora {

void GameManager::refreshSkillDisplay() {}

void GameManager::refreshBalanceTexts() {}

void GameManager::exposeSkillOperations(engine::Operations&) {}

void GameManager::exposeSkillFields(engine::Fields&) {}

void GameManager::registerSkillClassFields() {}

}  // namespace velmora
