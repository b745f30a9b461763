#pragma once
// The game's advertising and analytics controller, as far as the screens need it today:
// the once-per-run flag `adsinitoncef` and the named requests the menus send (prepare the
// placements, show and hide banners, show the full-screen advertisements, log an event).
// Each request is recorded - one log line and a class-wide call counter that tests and
// state dumps read - and does nothing else yet; the advertising work fills them in.
// Requests are class-wide so that callers need no live controller: the game's flow never
// waits for an advertisement or learns whether one was shown.
#include <string>

#include "platform/Behaviour.h"

namespace velmora {

// Where a banner is anchored on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class AdsManagerCode : public engine::Behaviour {
    VELMORA_COMPONENT(AdsManagerCode)
public:
    // True once the placements have been prepared in this run (survives scene loads).
    static bool adsinitoncef;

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
    // The last position asked for, by name ("top", "bottomLeft", ...); empty before any.
    static std::string lastBannerPosition;
    static std::string lastRectBannerPosition;
    // The last event name logged.
    static std::string lastEvent;

    // Prepares the main-menu placements.
    static void Initialize_MainMenuAds();
    // Prepares the gameplay placements.
    static void Initialize_GameplayAds();
    // Shows the top banner at `position`.
    static void ShowBannerAd(AdPosition position);
    // Shows the rectangle banner at `position`.
    static void ShowRectBannerAd(AdPosition position);
    static void HideRectBannerAd();
    // The full-screen advertisement shown between screens.
    static void ShowInterstitialAd2();
    // The second network's full-screen advertisement, in place of the first.
    static void ShowSecondaryThanInterstitialAd();
    // The full-screen advertisement of the splash.
    static void ShowSplashInterstitialAd();
    // Records the analytics event `name`.
    static void LogEvent(const std::string& name);

    // "top", "bottom", "topLeft", "topRight", "bottomLeft", "bottomRight", "center".
    static const char* positionName(AdPosition position);
    // The position of that name; Top for a name outside the list.
    static AdPosition positionFromName(const std::string& name);

    void exposeOperations(engine::Operations& ops) override;
    // Registers adsinitoncef and the counters.
    static void registerClassFields();

private:
    // The by-name forms the scene's buttons call, with the position or event as text.
    void showBannerByName(const std::string& position);
    void showRectBannerByName(const std::string& position);
    void logEventByName(const std::string& name);
};

}  // namespace velmora
