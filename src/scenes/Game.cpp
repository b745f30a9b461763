// The game's set-up: modules, class-wide fields, tuning data, scenes.
#include "scenes/Game.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PhysicsModule.h"
#include "platform/ads/AdsModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/share/ShareModule.h"
#include "platform/ui/UiSystem.h"
#include "scenes/CourtConfig.h"
#include "scenes/MatchScene.h"
#include "scenes/Registration.h"
#include "scenes/StartupScene.h"
#include "services/AdsManagerCode.h"
#include "services/SocialNetworks.h"
#include "services/StoreLinks.h"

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
    if (engine::AdsModule* ads = engine::adsOf(engine))
        ads->backend().setConfig(options.ads);
    else
        engine.addModule<engine::AdsModule>(engine, options.ads);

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

    // The pages the menus open and the share link; without them the game plays on and
    // its link buttons open nothing.
    if (!engine::shareOf(engine)) engine.addModule<engine::ShareModule>();
    engine::ShareModule& share = *engine::shareOf(engine);
    SocialNetworks::bridge = &share.bridge();
    try {
        const std::string dir = options.assetDir.empty() ? defaultAssetDir() : options.assetDir;
        share.setAddresses(StoreLinks::load(storeLinksPath(dir)).addresses);
    } catch (const StoreLinksError& e) {
        engine::logError(std::string("the store links cannot be read: ") + e.what());
    }

    engine.registerScene(kStartupSceneName, buildStartupScene);
    engine.registerScene(kMatchSceneName, [court](engine::Scene& scene) {
        // Opened without the boot: the services controller comes with the match scene.
        if (!AdsManagerCode::Instance) buildServicesController(scene, false);
        buildMatchScene(scene, *court);
    });
    if (options.boot)
        engine.loadScene(kStartupSceneName);
    else if (options.loadMatchScene)
        engine.loadScene(kMatchSceneName);
    return true;
}

}  // namespace velmora
