#pragma once
// The primary ad network as the game uses it: initialize once, create placement objects
// and reach the one shared rewarded-video object. The network publishes sample unit
// identifiers for test mode.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdObject.h"

namespace velmora::engine {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Starts the network; `done` runs on the main thread when it is ready. May throw.
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<AdObject> createBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
    virtual std::shared_ptr<AdObject> createInterstitial(const std::string& unitId) = 0;
    // The one rewarded-video object of the application; `unitId` is set at each load.
    virtual std::shared_ptr<AdObject> rewardedVideo(const std::string& unitId) = 0;

    virtual std::string sampleBannerId() const = 0;
    virtual std::string sampleInterstitialId() const = 0;
    virtual std::string sampleRewardedVideoId() const = 0;
};

}  // namespace velmora::engine
