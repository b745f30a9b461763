/*
 * Loads the match scene a fixed delay after the component starts. start() schedules the operation
 * by name and exposeOperations() registers it under that name, so the two strings must stay
 * identical.
 */
#include "services/NextSceneLoading.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "services/AdsManagerCode.h"

namespace velmora {

void NextSceneLoading::start() { invoke("load_next_scene", kDelay); }

void NextSceneLoading::load_next_scene() {
    gameObject().scene().engine().loadScene(AdsManagerCode::kMatchScene);
}

void NextSceneLoading::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("load_next_scene", this, &NextSceneLoading::load_next_scene);
}

}  // namespace velmora
