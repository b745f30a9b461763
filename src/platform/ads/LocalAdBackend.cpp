/*
 * Simulates the networks' timing: requests wait in a list until their due time, then travel
 * through the worker to the main-thread queue. It also holds the single full-screen advertisement.
 * Both use the time of the last tick, not a live clock.
 */
#include "platform/ads/LocalAdBackend.h"

#include <algorithm>

#include "platform/MainThreadQueue.h"

namespace velmora::engine {

LocalAdBackend::LocalAdBackend(MainThreadQueue& mainThread, AdConfig config)
    : mainThread_(&mainThread), config_(std::move(config)) {}

bool LocalAdBackend::drawFill() {
    if (config_.fill >= 1.0) return true;
    if (config_.fill <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(fillSource_) < config_.fill;
}

void LocalAdBackend::answerLater(std::function<void()> answer) {
    pending_.push_back({now_ + config_.latency, std::move(answer)});
}

void LocalAdBackend::tick(double now) {
    now_ = now;
    if (pending_.empty()) {  // nothing asked of the network: only its own jobs to wait for
        worker_.drain();
        return;
    }
    std::vector<Pending> due;
    // Stable: answers due together keep the order of their requests.
    const auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                             [now](const Pending& p) { return p.due > now; });
    // Requests not yet due stay in front; one due exactly now is answered in this tick.
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    for (Pending& p : due) {
        MainThreadQueue* queue = mainThread_;
        worker_.post(
            [queue, answer = std::move(p.answer)]() mutable { queue->post(std::move(answer)); });
    }
    worker_.drain();
}

bool LocalAdBackend::openFullScreen(FullScreenAd ad) {
    if (fullScreen_) return false;
    ad.openedAt = now_;
    fullScreen_ = std::move(ad);
    return true;
}

double LocalAdBackend::countdownLeft() const {
    if (!fullScreen_) return 0.0;
    // Opened at 10 with a countdown of 5, it has 3 seconds left at 12 and 0 from 15 on.
    return std::max(0.0, fullScreen_->openedAt + config_.countdown - now_);
}

bool LocalAdBackend::endFullScreen(bool finished) {
    if (!fullScreen_) return false;
    if (finished && countdownLeft() > 0.0) return false;
    FullScreenAd ad = std::move(*fullScreen_);
    // Cleared before the callback runs, so the callback can already open the next advertisement.
    fullScreen_.reset();
    if (ad.end) ad.end(finished);
    return true;
}

}  // namespace velmora::engine
