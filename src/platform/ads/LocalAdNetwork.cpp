/*
 * Makes placement objects over one shared backend and lists them weakly, so the list does not keep
 * a banner or interstitial alive. The rewarded video differs: it is made on the first request and
 * the network owns it from then on. Both paths go through make(), which feeds the list that the
 * live-object queries walk.
 */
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
    // Entries are removed only here, so between two calls the list may hold expired ones; readers
    // must check each entry before using it.
    std::erase_if(made_, [](const Made& m) { return m.ref.expired(); });
    made_.push_back({o, o.get()});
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
    // A repeat request gets the same object under the new identifier; its loaded state and any
    // load under way are left alone.
    rewardedVideo_->setUnitId(unitId);
    return rewardedVideo_;
}

std::vector<std::shared_ptr<LocalAdObject>> LocalAdNetwork::liveObjects() const {
    std::vector<std::shared_ptr<LocalAdObject>> out;
    for (const Made& m : made_)
        if (auto o = m.ref.lock(); o && !o->isDestroyed()) out.push_back(o);
    return out;
}

}  // namespace velmora::engine
