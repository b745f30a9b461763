#include "platform/ads/LocalAdNetwork.h"

#include "platform/ads/LocalAdBackend.h"

namespace velmora::engine {

void LocalAdNetwork::initialize(std::function<void()> done) {
    initialized_ = true;
    if (done) backend_->answerLater(std::move(done));
}

std::shared_ptr<LocalAdObject> LocalAdNetwork::make(AdKind kind, const std::string& unitId,
                                                    AdSize size, AdPosition position) {
    auto o = std::make_shared<LocalAdObject>(*backend_, kind, unitId, size, position);
    std::erase_if(made_, [](const auto& w) { return w.expired(); });
    made_.push_back(o);
    return o;
}

std::shared_ptr<AdObject> LocalAdNetwork::createBanner(const std::string& unitId, AdSize size,
                                                       AdPosition position) {
    return make(AdKind::Banner, unitId, size, position);
}

std::shared_ptr<AdObject> LocalAdNetwork::createInterstitial(const std::string& unitId) {
    return make(AdKind::Interstitial, unitId, {}, AdPosition::Center);
}

std::shared_ptr<AdObject> LocalAdNetwork::rewardedVideo(const std::string& unitId) {
    if (!rewardedVideo_)
        rewardedVideo_ = make(AdKind::RewardedVideo, unitId, {}, AdPosition::Center);
    rewardedVideo_->setUnitId(unitId);
    return rewardedVideo_;
}

std::vector<std::shared_ptr<LocalAdObject>> LocalAdNetwork::liveObjects() const {
    std::vector<std::shared_ptr<LocalAdObject>> out;
    for (const auto& w : made_)
        if (auto o = w.lock(); o && !o->isDestroyed()) out.push_back(o);
    return out;
}

}  // namespace velmora::engine
