#pragma once
// The game's one services object: advertising placements, the rewarded video, analytics
// and the boot's timing. The start-up scene creates it; it becomes `Instance`, survives
// every scene load and lives until the program ends. The menus call its operations through
// the class-wide entry points below (which also count the calls, for tests and dumps); an
// entry point with no live controller does nothing. Network events reach the handlers on
// the main thread; the game's flow never waits for an advertisement.
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/ads/AdObject.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "services/RewardedVideoClient.h"

namespace velmora {

namespace engine {
class AdNetwork;
class AnalyticsService;
}  // namespace engine

using AdPosition = engine::AdPosition;

class AdsManagerCode : public engine::Behaviour, public engine::SecondaryAdListener {
    VELMORA_COMPONENT_NOCOPY(AdsManagerCode)
public:
    // The scene the boot loads, 4 s after the controller's start.
    static constexpr const char* kMatchScene = "ZadUdevev";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr int kAdsMemoryGateMB = 600;
    static constexpr int kSecondaryNetworkMemoryMB = 1200;

    // The shared instance; null until the start-up scene made one.
    static AdsManagerCode* Instance;
    // True once the match scene has prepared the placements in this run.
    static bool adsinitoncef;
    // Where the reward and the unavailability notices go (the match controller).
    static RewardedVideoClient* rewardClient;

    // Calls recorded since the run began (or the last class-field reset).
    static int Initialize_MainMenuAds_calls;
    static int Initialize_GameplayAds_calls;
    static int ShowBannerAd_calls;
    static int ShowRectBannerAd_calls;
    static int HideRectBannerAd_calls;
    static int ShowInterstitialAd2_calls;
    static int ShowSecondaryThanInterstitialAd_calls;
    static int ShowSplashInterstitialAd_calls;
    static int LogEvent_calls;
    static std::string lastBannerPosition;
    static std::string lastRectBannerPosition;
    static std::string lastEvent;

    // Configuration the scene sets.
    std::string BannerAdID;
    std::string RectBannerAdID;
    std::string SP_Interstitial;
    std::string interstitial;
    std::string RewardedVideoAdID;
    std::string secondaryNetworkId;
    bool IsShowTestAds = false;
    bool ShowDebugLogs = false;
    // False when the program opens the match scene itself (the headless runner without
    // --boot): the controller then serves but its start neither requests the splash
    // advertisement, nor sets quality, nor loads the match scene.
    bool runsBoot = true;

    // Placement state, owned here alone.
    std::shared_ptr<engine::AdObject> myBannerView;
    std::shared_ptr<engine::AdObject> myRectBannerView;
    std::shared_ptr<engine::AdObject> myInterstitialAd;
    std::shared_ptr<engine::AdObject> myInterstitialAd2;
    std::shared_ptr<engine::AdObject> rewardBasedVideo;
    bool isRewardedVideoAdLoaded = false;

    // ---- Entry points the game calls (class-wide; counted; forward to Instance).
    static void Initialize_MainMenuAds();
    static void Initialize_GameplayAds();
    static void ShowBannerAd(AdPosition position);
    static void ShowRectBannerAd(AdPosition position);
    static void HideRectBannerAd();
    static void ShowInterstitialAd2();
    static void ShowSecondaryThanInterstitialAd();
    static void ShowSplashInterstitialAd();
    // Sends the analytics event `name`; an error of the service never reaches the caller.
    static void LogEvent(const std::string& name);
    static void ShowRewardedSecondaryAd();

    // ---- Boot.
    void awake() override;
    void start() override;
    void onDestroy() override;
    void LoadNextScene();
    void intitADs();
    void AnalyticsInitilization();

    // ---- Placements.
    void RequestBannerAd(AdPosition position);
    void ShowBannerBottom();
    void HideBannerAd();
    void RequestRectBannerAd();
    void RequestSplashInterstitialAd();
    void hideInterstitialAd();
    void RequestInterstitialAd2();
    void ShowInterstitialThanSecondaryAd();
    // 300 x 250 on a screen taller than 480 and wider than 800 pixels, else 250 x 200.
    static engine::AdSize rectBannerSize(int screenWidth, int screenHeight);

    // ---- Rewarded video.
    void OnRewardedVideoComplete();
    void RequestRewardedVideoAd();
    void ShowRewardedVideoAd();
    void hide_text_bouns();
    void hidevideonotavailable();
    void hidevideonotavailableonasian();
    void hidevideonotavailableonindian();
    void hidevideonotavailableonmenupanel();
    void hidevideonotavailableonallleaguespanel();

    // Secondary network listener.
    void onSecondaryAdReady(const std::string& placementId) override {
        OnSecondaryAdReady(placementId);
    }
    void onSecondaryAdDidStart(const std::string& placementId) override {
        OnSecondaryAdDidStart(placementId);
    }
    void onSecondaryAdDidError(const std::string& message) override {
        OnSecondaryAdDidError(message);
    }
    void onSecondaryAdDidFinish(const std::string& placementId,
                                engine::ShowResult result) override {
        OnSecondaryAdDidFinish(placementId, result);
    }
    void OnSecondaryAdReady(const std::string& placementId);
    void OnSecondaryAdDidStart(const std::string& placementId);
    void OnSecondaryAdDidError(const std::string& message);
    void OnSecondaryAdDidFinish(const std::string& placementId, engine::ShowResult result);

    // "top", "bottom", "topLeft", "topRight", "bottomLeft", "bottomRight", "center".
    static const char* positionName(AdPosition position);
    // The position of that name; Top for a name outside the list.
    static AdPosition positionFromName(const std::string& name);

    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;
    // Registers the class-wide fields and the counters.
    static void registerClassFields();

private:
    engine::AdNetwork* network() const;
    engine::SecondaryAdNetwork* secondary() const;
    engine::AnalyticsService* analytics() const;
    int memoryMB() const;
    bool aboveGate() const { return memoryMB() > kAdsMemoryGateMB; }
    void debug(const std::string& line) const;
    void applyQuality();

    void showBanner(AdPosition position);
    void showRectBanner(AdPosition position);
    void hideRectBanner();
    void showInterstitial2();
    void showSecondaryThanInterstitial();
    void showSplashInterstitial();
    void logEvent(const std::string& name);
    void showRewardedSecondary();

    void wireBanner(engine::AdObject& ad);
    void wireRectBanner(engine::AdObject& ad);
    void wireSplash(engine::AdObject& ad);
    void wireInterstitial2(engine::AdObject& ad);
    void wireRewardedVideo(engine::AdObject& ad);
    void showNoticeLater(VideoNotice notice);

    void showBannerByName(const std::string& position);
    void showRectBannerByName(const std::string& position);
    void requestBannerByName(const std::string& position);
    void logEventByName(const std::string& name) { LogEvent(name); }

    bool listening_ = false;
};

}  // namespace velmora
