/*
 * Carries one placement from load through show to close. load() asks the backend for a delayed
 * answer, answer() turns it into a loaded or failed event, and show() either makes a banner
 * visible or hands the backend a full-screen advertisement whose end callback reports the close.
 * Loads and destruction both raise the generation, by which a late answer is recognised.
 */
#include "platform/ads/LocalAdObject.h"

#include "platform/ads/LocalAdBackend.h"

namespace velmora::engine {

LocalAdObject::LocalAdObject(LocalAdBackend& backend, AdKind kind, std::string unitId, AdSize size,
                             AdPosition position)
    : backend_(&backend),
      kind_(kind),
      unitId_(std::move(unitId)),
      size_(size),
      position_(position) {}

void LocalAdObject::load() {
    if (destroyed_) return;
    loaded_ = false;
    backend_->noteAdChange();
    ++loadCount_;
    const int generation = ++generation_;
    const bool filled = backend_->drawFill();
    const std::string message = backend_->config().failMessage;
    // Held weakly, so a waiting answer neither keeps a dropped object alive nor reaches it once it
    // is gone.
    std::weak_ptr<LocalAdObject> self = weak_from_this();
    backend_->answerLater([self, generation, filled, message] {
        if (auto o = self.lock()) o->answer(generation, filled, message);
    });
}

void LocalAdObject::answer(int generation, bool filled, const std::string& message) {
    // Two quick loads carry generations 1 and 2; when the first answer arrives generation_ is
    // already 2, so it is dropped and only the second raises an event.
    if (destroyed_ || generation != generation_) return;
    loaded_ = filled;
    backend_->noteAdChange();
    if (filled)
        loaded.raise();
    else
        failedToLoad.raise(message);
}

void LocalAdObject::show() {
    if (destroyed_) return;
    if (kind_ == AdKind::Banner) {
        visible_ = true;
        backend_->noteAdChange();
        return;
    }
    if (!loaded_) return;
    std::weak_ptr<LocalAdObject> self = weak_from_this();
    FullScreenAd ad;
    ad.kind = kind_;
    ad.label = label;
    ad.unitId = unitId_;
    ad.end = [self](bool finished) {
        auto o = self.lock();
        if (!o || o->destroyed_) return;
        o->visible_ = false;
        o->backend_->noteAdChange();
        // The reward goes out before the close, so a closed handler can already count on it; a
        // video left early raises closed alone.
        if (finished && o->kind_ == AdKind::RewardedVideo) o->rewarded.raise(AdReward{});
        o->closed.raise();
    };
    // A refused open leaves loaded_ set, so the same load can still be shown later.
    if (!backend_->openFullScreen(std::move(ad))) return;
    loaded_ = false;  // an interstitial or a video plays once per load
    visible_ = true;
    backend_->noteAdChange();
    opening.raise();
    if (kind_ == AdKind::RewardedVideo) started.raise();
}

void LocalAdObject::hide() {
    if (kind_ != AdKind::Banner) return;
    visible_ = false;
    backend_->noteAdChange();
}

void LocalAdObject::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    visible_ = false;
    backend_->noteAdChange();
    ++generation_;
}

}  // namespace velmora::engine
