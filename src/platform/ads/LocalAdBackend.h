#pragma once
// What the local test networks share: the settings (fill, latency, failure message), the
// answers waiting for their time, the network thread, and the one full-screen advertisement
// on screen. Nothing is fetched: a load is answered after `latency` real seconds with a
// fill drawn from the network's own seeded source (so runs replay and the game's random
// draws stay untouched). Answers are raised on the network thread and handed to the main
// thread, where the handlers run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdConfig.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/AdWorker.h"

namespace velmora::engine {

class MainThreadQueue;

// The full-screen advertisement showing, as the placeholder screen draws it.
struct FullScreenAd {
    AdKind kind = AdKind::Interstitial;
    // Names the overlay object: the game's field that holds the ad object.
    std::string label;
    std::string unitId;
    double openedAt = 0.0;  // real seconds
    // Called once when the player ends it: true for a video watched to its end.
    std::function<void(bool finished)> end;
};

class LocalAdBackend {
public:
    explicit LocalAdBackend(MainThreadQueue& mainThread, AdConfig config = {});

    const AdConfig& config() const { return config_; }
    void setConfig(const AdConfig& config) { config_ = config; }

    // Real seconds of the engine clock, as of the last tick.
    double now() const { return now_; }
    // A fill decision for one load, by the configured share.
    bool drawFill();
    // Runs `answer` on the main thread once `latency` seconds have passed.
    void answerLater(std::function<void()> answer);
    // Runs `job` on the network thread now (its results must be posted to the main thread).
    void onNetworkThread(std::function<void()> job) { worker_.post(std::move(job)); }
    MainThreadQueue& mainThread() { return *mainThread_; }

    // Hands every due answer to the network thread, which posts it to the main thread,
    // and waits for that to finish. Called once per frame.
    void tick(double now);

    // Changes whenever an advertisement object's load, visibility or destruction changes:
    // while it stands, the placeholder screen knows no banner came up.
    void noteAdChange() { ++adRevision_; }
    std::uint64_t adRevision() const { return adRevision_; }

    // Full screen: one advertisement at a time; a second open while one shows is refused.
    bool openFullScreen(FullScreenAd ad);
    const FullScreenAd* fullScreen() const { return fullScreen_ ? &*fullScreen_ : nullptr; }
    // Seconds left before the player may close (or finish) the showing advertisement.
    double countdownLeft() const;
    // The player closes (finished=false) or watches to the end (true); false when nothing
    // shows or a finish is asked before the countdown ran out.
    bool endFullScreen(bool finished);

private:
    struct Pending {
        double due = 0.0;
        std::function<void()> answer;
    };

    MainThreadQueue* mainThread_ = nullptr;
    AdConfig config_;
    std::mt19937 fillSource_{20240601u};
    double now_ = 0.0;
    std::vector<Pending> pending_;
    std::optional<FullScreenAd> fullScreen_;
    AdWorker worker_;
    std::uint64_t adRevision_ = 0;
};

}  // namespace velmora::engine
