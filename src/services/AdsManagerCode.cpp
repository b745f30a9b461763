#include "services/AdsManagerCode.h"

#include <array>
#include <utility>

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Operations.h"

namespace velmora {

bool AdsManagerCode::adsinitoncef = false;
int AdsManagerCode::Initialize_MainMenuAds_calls = 0;
int AdsManagerCode::Initialize_GameplayAds_calls = 0;
int AdsManagerCode::ShowBannerAd_calls = 0;
int AdsManagerCode::ShowRectBannerAd_calls = 0;
int AdsManagerCode::HideRectBannerAd_calls = 0;
int AdsManagerCode::ShowInterstitialAd2_calls = 0;
int AdsManagerCode::ShowSecondaryThanInterstitialAd_calls = 0;
int AdsManagerCode::ShowSplashInterstitialAd_calls = 0;
int AdsManagerCode::LogEvent_calls = 0;
std::string AdsManagerCode::lastBannerPosition;
std::string AdsManagerCode::lastRectBannerPosition;
std::string AdsManagerCode::lastEvent;

namespace {

constexpr std::array<std::pair<AdPosition, const char*>, 7> kPositions{{
    {AdPosition::Top, "top"},
    {AdPosition::Bottom, "bottom"},
    {AdPosition::TopLeft, "topLeft"},
    {AdPosition::TopRight, "topRight"},
    {AdPosition::BottomLeft, "bottomLeft"},
    {AdPosition::BottomRight, "bottomRight"},
    {AdPosition::Center, "center"},
}};

void record(int& counter, const std::string& what) {
    ++counter;
    engine::logInfo("ads: " + what);
}

}  // namespace

const char* AdsManagerCode::positionName(AdPosition position) {
    for (const auto& [p, name] : kPositions)
        if (p == position) return name;
    return "top";
}

AdPosition AdsManagerCode::positionFromName(const std::string& name) {
    for (const auto& [p, n] : kPositions)
        if (name == n) return p;
    engine::logWarning("ads: unknown banner position '" + name + "', using top");
    return AdPosition::Top;
}

// Recorded only; the advertising work prepares the main-menu placements here.
void AdsManagerCode::Initialize_MainMenuAds() {
    record(Initialize_MainMenuAds_calls, "Initialize_MainMenuAds");
}

// Recorded only; the advertising work prepares the gameplay placements here.
void AdsManagerCode::Initialize_GameplayAds() {
    record(Initialize_GameplayAds_calls, "Initialize_GameplayAds");
}

// Recorded only; the advertising work shows the loaded top banner here.
void AdsManagerCode::ShowBannerAd(AdPosition position) {
    lastBannerPosition = positionName(position);
    record(ShowBannerAd_calls, "ShowBannerAd " + lastBannerPosition);
}

// Recorded only; the advertising work shows the loaded rectangle banner here.
void AdsManagerCode::ShowRectBannerAd(AdPosition position) {
    lastRectBannerPosition = positionName(position);
    record(ShowRectBannerAd_calls, "ShowRectBannerAd " + lastRectBannerPosition);
}

// Recorded only; the advertising work hides the rectangle banner here.
void AdsManagerCode::HideRectBannerAd() { record(HideRectBannerAd_calls, "HideRectBannerAd"); }

// Recorded only; the advertising work shows the loaded interstitial here.
void AdsManagerCode::ShowInterstitialAd2() {
    record(ShowInterstitialAd2_calls, "ShowInterstitialAd2");
}

// Recorded only; the advertising work shows the second network's advertisement here.
void AdsManagerCode::ShowSecondaryThanInterstitialAd() {
    record(ShowSecondaryThanInterstitialAd_calls, "ShowSecondaryThanInterstitialAd");
}

// Recorded only; the advertising work shows the splash interstitial here.
void AdsManagerCode::ShowSplashInterstitialAd() {
    record(ShowSplashInterstitialAd_calls, "ShowSplashInterstitialAd");
}

// Recorded only; the analytics work sends the event here.
void AdsManagerCode::LogEvent(const std::string& name) {
    lastEvent = name;
    record(LogEvent_calls, "LogEvent " + name);
}

void AdsManagerCode::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.addFunction("Initialize_MainMenuAds", &AdsManagerCode::Initialize_MainMenuAds);
    ops.addFunction("Initialize_GameplayAds", &AdsManagerCode::Initialize_GameplayAds);
    ops.addFunction("HideRectBannerAd", &AdsManagerCode::HideRectBannerAd);
    ops.addFunction("ShowInterstitialAd2", &AdsManagerCode::ShowInterstitialAd2);
    ops.addFunction("ShowSecondaryThanInterstitialAd",
                    &AdsManagerCode::ShowSecondaryThanInterstitialAd);
    ops.addFunction("ShowSplashInterstitialAd", &AdsManagerCode::ShowSplashInterstitialAd);
    ops.add("ShowBannerAd", this, &AdsManagerCode::showBannerByName);
    ops.add("ShowRectBannerAd", this, &AdsManagerCode::showRectBannerByName);
    ops.add("LogEvent", this, &AdsManagerCode::logEventByName);
}

void AdsManagerCode::showBannerByName(const std::string& position) {
    ShowBannerAd(positionFromName(position));
}
void AdsManagerCode::showRectBannerByName(const std::string& position) {
    ShowRectBannerAd(positionFromName(position));
}
void AdsManagerCode::logEventByName(const std::string& name) { LogEvent(name); }

void AdsManagerCode::registerClassFields() {
    auto& cf = engine::ClassFields::instance();
    cf.add("AdsManagerCode.adsinitoncef", adsinitoncef);
    cf.add("AdsManagerCode.Initialize_MainMenuAds_calls", Initialize_MainMenuAds_calls);
    cf.add("AdsManagerCode.Initialize_GameplayAds_calls", Initialize_GameplayAds_calls);
    cf.add("AdsManagerCode.ShowBannerAd_calls", ShowBannerAd_calls);
    cf.add("AdsManagerCode.ShowRectBannerAd_calls", ShowRectBannerAd_calls);
    cf.add("AdsManagerCode.HideRectBannerAd_calls", HideRectBannerAd_calls);
    cf.add("AdsManagerCode.ShowInterstitialAd2_calls", ShowInterstitialAd2_calls);
    cf.add("AdsManagerCode.ShowSecondaryThanInterstitialAd_calls",
           ShowSecondaryThanInterstitialAd_calls);
    cf.add("AdsManagerCode.ShowSplashInterstitialAd_calls", ShowSplashInterstitialAd_calls);
    cf.add("AdsManagerCode.LogEvent_calls", LogEvent_calls);
    cf.add("AdsManagerCode.lastBannerPosition", lastBannerPosition);
    cf.add("AdsManagerCode.lastRectBannerPosition", lastRectBannerPosition);
    cf.add("AdsManagerCode.lastEvent", lastEvent);
}

}  // namespace velmora
