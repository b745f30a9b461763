// The rewarded video: the secondary network's placement "rewardedVideo" with its listener
// callbacks, the primary network's rewarded video and its handlers, and the notice hides.
#include <string>

#include "platform/Log.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdsManagerCode.h"

namespace velmora {

namespace {

// Seconds between showing a notice and running its delayed hide.
constexpr float kNoticeSeconds = 3.0f;

// invoke() takes the operation as text, so each string here must stay spelled like the matching
// hide method at the end of this file; the compiler does not catch a mismatch after a rename.
const char* hideOperation(VideoNotice notice) {
    switch (notice) {
        case VideoNotice::Shop:
            return "hide_text_bouns";
        case VideoNotice::ModeSelection:
            return "hidevideonotavailable";
        case VideoNotice::Asian:
            return "hidevideonotavailableonasian";
        case VideoNotice::Indian:
            return "hidevideonotavailableonindian";
        case VideoNotice::MainMenu:
            return "hidevideonotavailableonmenupanel";
        case VideoNotice::AllLeagues:
            return "hidevideonotavailableonallleaguespanel";
    }
    // Reached only by a value outside the enumeration, since each of the six notices returns
    // above.
    return "hide_text_bouns";
}

// The client is read when the hide runs, not when it was scheduled, so a client that is null by
// then turns the hide into a no-op.
void hideNotice(VideoNotice notice) {
    if (AdsManagerCode::rewardClient) AdsManagerCode::rewardClient->hideVideoNotice(notice);
}

}  // namespace

void AdsManagerCode::ShowRewardedSecondaryAd() {
    if (Instance) {
        Instance->showRewardedSecondary();
        return;
    }
    engine::logInfo("ads: ShowRewardedSecondaryAd without a services controller: no video");
}

// Shows the video only when the network exists, the placement is ready and memory is strictly
// above the gate: 600 MB is refused, 601 MB passes. In every other case the client picks a notice
// and its hide is scheduled.
void AdsManagerCode::showRewardedSecondary() {
    engine::SecondaryAdNetwork* s = secondary();
    if (s && s->isReady(kRewardedPlacement) && aboveGate()) {
        s->show(kRewardedPlacement);
        return;
    }
    // Shop is just a starting value for the out parameter; it is read only after
    // videoUnavailable() returned true.
    VideoNotice shown = VideoNotice::Shop;
    if (rewardClient && rewardClient->videoUnavailable(shown)) showNoticeLater(shown);
}

void AdsManagerCode::showNoticeLater(VideoNotice notice) {
    invoke(hideOperation(notice), kNoticeSeconds);
}

// Both networks pay through this one call: the secondary one from its Finished result, the primary
// one from its rewarded event.
void AdsManagerCode::OnRewardedVideoComplete() {
    if (rewardClient) rewardClient->payRewardedVideo();
}

void AdsManagerCode::OnSecondaryAdReady(const std::string& /*placementId*/) {}
void AdsManagerCode::OnSecondaryAdDidStart(const std::string& /*placementId*/) {}
void AdsManagerCode::OnSecondaryAdDidError(const std::string& /*message*/) {}

void AdsManagerCode::OnSecondaryAdDidFinish(const std::string& placementId,
                                            engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Failed:
            engine::logWarning("The ad did not finish due to an error.");
            if (rewardClient) rewardClient->videoEndedWithoutReward();
            return;
        case engine::ShowResult::Skipped:
            debug("Video is skipped - no reward");
            if (rewardClient) rewardClient->videoEndedWithoutReward();
            return;
        case engine::ShowResult::Finished:
            debug("Video completed - " + placementId);
            // Only the rewarded placement pays; a default-placement show grants nothing.
            if (placementId == kRewardedPlacement) OnRewardedVideoComplete();
            return;
    }
}

// Begins a fresh load cycle; it runs again after each closed video. Without a network the earlier
// object and flag stay untouched.
void AdsManagerCode::RequestRewardedVideoAd() {
    engine::AdNetwork* net = network();
    if (!net) return;
    // Cleared before the new load so that ShowRewardedVideoAd() stays idle until the loaded
    // handler sets it again.
    isRewardedVideoAdLoaded = false;
    rewardBasedVideo = net->rewardedVideo(RewardedVideoAdID);
    rewardBasedVideo->label = "rewardBasedVideo";
    // The handlers go on before load(), otherwise an event raised during the load could find
    // nobody listening.
    wireRewardedVideo(*rewardBasedVideo);
    rewardBasedVideo->load();
}

// Does nothing while no video is loaded; unlike the secondary path it shows no notice.
void AdsManagerCode::ShowRewardedVideoAd() {
    if (isRewardedVideoAdLoaded && rewardBasedVideo) rewardBasedVideo->show();
}

// Detaching by name before attaching keeps one handler per event if the network hands back the
// same object on a later request; a second rewarded handler would pay twice for one video.
void AdsManagerCode::wireRewardedVideo(engine::AdObject& ad) {
    auto wire = [](auto& event, const char* name, auto handler) {
        event.detach(name);
        event.attach(name, std::move(handler));
    };
    wire(ad.loaded, "HandleRewardBasedVideoLoaded", [this] {
        isRewardedVideoAdLoaded = true;
        debug("HandleRewardBasedVideoLoaded event received");
    });
    // Only lowers the flag; unlike the closed handler it does not ask for another video.
    wire(ad.failedToLoad, "HandleRewardBasedVideoFailedToLoad", [this](const std::string& message) {
        isRewardedVideoAdLoaded = false;
        engine::logInfo("rewarded video failed to load");
        debug("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    });
    wire(ad.opening, "HandleRewardBasedVideoOpened",
         [this] { debug("HandleRewardBasedVideoOpened event received"); });
    wire(ad.started, "HandleRewardBasedVideoStarted",
         [this] { debug("HandleRewardBasedVideoStarted event received"); });
    // The amount and type are only logged; what is paid is decided by the client.
    wire(ad.rewarded, "HandleRewardBasedVideoRewarded", [this](const engine::AdReward& reward) {
        debug("HandleRewardBasedVideoRewarded event received for " + std::to_string(reward.amount) +
              " " + reward.type);
        OnRewardedVideoComplete();
    });
    // A closed video is spent, so the flag drops and the next one is requested at once. Closing
    // pays nothing; the reward comes from the rewarded event alone.
    wire(ad.closed, "HandleRewardBasedVideoClosed", [this] {
        isRewardedVideoAdLoaded = false;
        debug("HandleRewardBasedVideoClosed event received");
        RequestRewardedVideoAd();
    });
    wire(ad.leavingApplication, "HandleRewardBasedVideoLeftApplication",
         [this] { debug("HandleRewardBasedVideoLeftApplication event received"); });
}

// Targets of the delayed hide. Each must pass the same notice that hideOperation() maps to its
// name, or the wrong panel's notice would be hidden.
void AdsManagerCode::hide_text_bouns() { hideNotice(VideoNotice::Shop); }
void AdsManagerCode::hidevideonotavailable() { hideNotice(VideoNotice::ModeSelection); }
void AdsManagerCode::hidevideonotavailableonasian() { hideNotice(VideoNotice::Asian); }
void AdsManagerCode::hidevideonotavailableonindian() { hideNotice(VideoNotice::Indian); }
void AdsManagerCode::hidevideonotavailableonmenupanel() { hideNotice(VideoNotice::MainMenu); }
void AdsManagerCode::hidevideonotavailableonallleaguespanel() {
    hideNotice(VideoNotice::AllLeagues);
}

}  // namespace velmora
