#pragma once
// The second network as a local test network. Once started it loads two placements, the
// default one ("video") and "rewardedVideo", each ready after the latency when it fills;
// a show opens the full-screen overlay and, when the player ends it, reports finished or
// skipped to the listeners and loads that placement again. Asking to show a placement that
// is not ready reports an error.
#include <map>
#include <string>
#include <vector>

#include "platform/ads/SecondaryAdNetwork.h"

namespace velmora::engine {

class LocalAdBackend;

class LocalSecondaryNetwork : public SecondaryAdNetwork {
public:
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    explicit LocalSecondaryNetwork(LocalAdBackend& backend) : backend_(&backend) {}

    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    void addListener(SecondaryAdListener* listener) override;
    void removeListener(SecondaryAdListener* listener) override;
    bool isReady(const std::string& placementId = {}) const override;
    void show(const std::string& placementId = {}) override;

    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    struct Placement {
        bool ready = false;
        int generation = 0;
    };
    void loadPlacement(const std::string& id);
    static std::string resolve(const std::string& placementId);
    template <class F>
    void notify(F&& f) const;

    LocalAdBackend* backend_ = nullptr;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    std::map<std::string, Placement> placements_;
    std::vector<SecondaryAdListener*> listeners_;
};

}  // namespace velmora::engine
