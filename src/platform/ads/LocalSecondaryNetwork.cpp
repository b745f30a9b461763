/*
 * Takes each placement round a cycle: load, ready, shown, ended, load again. initialize() starts
 * it, the backend's delayed answers mark placements ready, and the end callback of the full-screen
 * advertisement reports the result and begins the next load. Listeners hear of these steps through
 * notify(), but a load that does not fill tells them nothing and leaves the placement not ready.
 */
#include "platform/ads/LocalSecondaryNetwork.h"

#include <algorithm>

#include "platform/ads/LocalAdBackend.h"

namespace velmora::engine {

std::string LocalSecondaryNetwork::resolve(const std::string& placementId) {
    return placementId.empty() ? kDefaultPlacement : placementId;
}

template <class F>
void LocalSecondaryNetwork::notify(F&& f) const {
    const auto copy = listeners_;  // a listener may unregister while called
    // The second search skips a listener that an earlier one removed during this round, since its
    // pointer may no longer be valid. One added meanwhile is first called in the next round.
    for (SecondaryAdListener* l : copy)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

void LocalSecondaryNetwork::initialize(const std::string& gameId, bool testMode) {
    // Later calls do nothing, so the game identifier and test mode of the first call stand.
    if (initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    loadPlacement(kDefaultPlacement);
    loadPlacement(kRewardedPlacement);
}

void LocalSecondaryNetwork::addListener(SecondaryAdListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

// The list does not own its listeners, so each must be removed before it is destroyed.
void LocalSecondaryNetwork::removeListener(SecondaryAdListener* listener) {
    std::erase(listeners_, listener);
}

bool LocalSecondaryNetwork::isReady(const std::string& placementId) const {
    const auto it = placements_.find(resolve(placementId));
    return initialized_ && it != placements_.end() && it->second.ready;
}

void LocalSecondaryNetwork::loadPlacement(const std::string& id) {
    Placement& p = placements_[id];
    p.ready = false;
    // A later load of the same placement raises this number, and the older answer then no longer
    // matches and is ignored.
    const int generation = ++p.generation;
    const bool filled = backend_->drawFill();
    backend_->answerLater([this, id, generation, filled] {
        Placement& q = placements_[id];
        if (q.generation != generation || !filled) return;
        q.ready = true;
        notify([&](SecondaryAdListener& l) { l.onSecondaryAdReady(id); });
    });
}

void LocalSecondaryNetwork::show(const std::string& placementId) {
    const std::string id = resolve(placementId);
    if (!isReady(id)) {
        notify([&](SecondaryAdListener& l) {
            l.onSecondaryAdDidError("placement " + id + " is not ready");
        });
        return;
    }
    FullScreenAd ad;
    ad.kind = AdKind::RewardedVideo;
    ad.label = "secondary_" + id;
    ad.unitId = gameId_ + "/" + id;
    // Listeners get the result before the reload starts, so during that call isReady() is still
    // false for this placement.
    ad.end = [this, id](bool finished) {
        const ShowResult result = finished ? ShowResult::Finished : ShowResult::Skipped;
        notify([&](SecondaryAdListener& l) { l.onSecondaryAdDidFinish(id, result); });
        loadPlacement(id);
    };
    if (!backend_->openFullScreen(std::move(ad))) {
        notify([&](SecondaryAdListener& l) {
            l.onSecondaryAdDidError("another advertisement is on screen");
        });
        return;
    }
    // Cleared only after the open succeeded, so a refused show keeps the placement ready, and
    // before the start is reported, so listeners already see it as used.
    placements_[id].ready = false;
    notify([&](SecondaryAdListener& l) { l.onSecondaryAdDidStart(id); });
}

}  // namespace velmora::engine
