// The game's set-up: modules, class-wide fields, tuning data, scenes.
#include "scenes/Game.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PhysicsModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UiSystem.h"
#include "scenes/CourtConfig.h"
#include "scenes/MatchScene.h"
#include "scenes/Registration.h"

namespace velmora {

namespace {

template <class T>
void ensureModule(engine::Engine& engine) {
    if (!engine.module<T>()) engine.addModule<T>();
}

}  // namespace

bool installGame(engine::Engine& engine, const GameOptions& options) {
    // Pointer events first, then physics, then the end-of-frame modules, in frame order.
    ensureModule<engine::UiSystem>(engine);
    ensureModule<engine::PhysicsModule>(engine);
    ensureModule<engine::AudioSystem>(engine);
    ensureModule<engine::RenderModule>(engine);

    registerGameClassFields();

    const std::string path =
        options.courtFile.empty() ? courtConfigPath(options.assetDir) : options.courtFile;
    std::shared_ptr<const CourtConfig> court;
    try {
        court = std::make_shared<const CourtConfig>(loadCourtConfig(path));
    } catch (const CourtConfigError& e) {
        engine::logError(std::string("the match court cannot be built: ") + e.what());
        return false;
    }

    engine.registerScene(kMatchSceneName,
                         [court](engine::Scene& scene) { buildMatchScene(scene, *court); });
    if (options.loadMatchScene) engine.loadScene(kMatchSceneName);
    return true;
}

}  // namespace velmora
