// The controller's per-frame refresh.
#include "game/GameManager.h"

namespace velmora {

void GameManager::update() {}

}  // namespace velmora
