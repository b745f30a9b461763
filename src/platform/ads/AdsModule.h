#pragma once
// The advertising and analytics services of the engine: the local test networks (primary,
// secondary, analytics) behind their interfaces, their shared settings and thread, and the
// placeholder screen. Once per frame, at the end, due network answers are raised on the
// network thread and handed to the main-thread queue (their handlers run at the start of
// the next frame), and the placeholders follow what the networks show.
#include <string>

#include "platform/EngineModule.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/LocalAdBackend.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/ads/LocalAnalytics.h"
#include "platform/ads/LocalSecondaryNetwork.h"

namespace velmora::engine {

class AdsModule : public EngineModule {
public:
    AdsModule(Engine& engine, AdConfig config = {});

    LocalAdBackend& backend() { return backend_; }
    AdNetwork& network() { return network_; }
    LocalAdNetwork& localNetwork() { return network_; }
    SecondaryAdNetwork& secondary() { return secondary_; }
    LocalSecondaryNetwork& localSecondary() { return secondary_; }
    AnalyticsService& analytics() { return analytics_; }
    LocalAnalytics& localAnalytics() { return analytics_; }

    void endFrame(Engine& engine) override;

private:
    LocalAdBackend backend_;
    LocalAdNetwork network_;
    LocalSecondaryNetwork secondary_;
    LocalAnalytics analytics_;
    AdScreen screen_;
};

// The engine's ads module, or nullptr when the engine runs without one.
AdsModule* adsOf(Engine& engine);

}  // namespace velmora::engine
