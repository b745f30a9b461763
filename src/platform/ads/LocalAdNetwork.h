#pragma once
// The primary network as a local test network: placement objects are LocalAdObjects, the
// sample identifiers are its own, and every object made is kept (weakly) so the
// placeholder screen can draw the banners that are up.
#include <memory>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/LocalAdObject.h"

namespace velmora::engine {

class LocalAdBackend;

class LocalAdNetwork : public AdNetwork {
public:
    explicit LocalAdNetwork(LocalAdBackend& backend) : backend_(&backend) {}

    void initialize(std::function<void()> done) override;
    std::shared_ptr<AdObject> createBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
    std::shared_ptr<AdObject> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<AdObject> rewardedVideo(const std::string& unitId) override;

    std::string sampleBannerId() const override { return "local-test/banner"; }
    std::string sampleInterstitialId() const override { return "local-test/interstitial"; }
    std::string sampleRewardedVideoId() const override { return "local-test/rewarded-video"; }

    bool initialized() const { return initialized_; }
    // Objects still alive and not destroyed, oldest first.
    std::vector<std::shared_ptr<LocalAdObject>> liveObjects() const;
    // The same objects handed to `visit` one by one, with no list made (every frame's use).
    // Main thread only. An object's owners all live on the main thread (the answers the
    // worker carries hold it weakly), so one not yet expired here stays alive while it is
    // visited: no reference is taken, which would cost two atomic writes per object a frame.
    template <class F>
    void forEachLive(F&& visit) const {
        for (const Made& m : made_)
            if (!m.ref.expired() && !m.object->isDestroyed()) visit(*m.object);
    }

private:
    std::shared_ptr<LocalAdObject> make(AdKind kind, const std::string& unitId, AdSize size,
                                        AdPosition position);

    LocalAdBackend* backend_ = nullptr;
    bool initialized_ = false;
    std::shared_ptr<LocalAdObject> rewardedVideo_;
    struct Made {
        std::weak_ptr<LocalAdObject> ref;
        LocalAdObject* object = nullptr;  // valid while `ref` has not expired
    };
    std::vector<Made> made_;
};

}  // namespace velmora::engine
