/*
 * Builds the networks over one shared backend and, at each frame's end, advances its clock before
 * the screen reads the countdown and banners.
 */
#include "platform/ads/AdsModule.h"

#include "platform/Engine.h"

namespace velmora::engine {

AdsModule::AdsModule(Engine& engine, AdConfig config)
    : backend_(engine.mainThread(), std::move(config)),
      network_(backend_),
      secondary_(backend_),
      analytics_(backend_) {}

void AdsModule::endFrame(Engine& engine) {
    backend_.tick(engine.time().realtimeSinceStartup);
    screen_.sync(engine, backend_, network_);
}

AdsModule* adsOf(Engine& engine) { return engine.module<AdsModule>(); }

}  // namespace velmora::engine
