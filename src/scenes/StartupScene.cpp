/*
 * Builds the first scene in two parts: a controller object carrying the advertising settings, and
 * a canvas with a title and a progress bar. buildStartupScene creates the controller first,
 * because the camera is parented to it, and adds the splash last. The builders only create and
 * wire objects; SplashLoadingBar receives pointers to the fill image and the label.
 */
#include "scenes/StartupScene.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiPieces.h"
#include "services/AdsManagerCode.h"
#include "services/SplashLoadingBar.h"

namespace velmora {

namespace {

const engine::Color kBackdrop{0.05f, 0.22f, 0.16f, 1.0f};
const engine::Color kTitle{0.98f, 0.93f, 0.62f, 1.0f};
const engine::Color kBarBack{0.1f, 0.1f, 0.12f, 1.0f};
const engine::Color kBarFill{0.36f, 0.82f, 0.42f, 1.0f};

void buildSplash(engine::Scene& scene) {
    using engine::Vec2;
    engine::GameObject& root = scene.createObject("SplashCanvas");
    root.addComponent<engine::RectTransform>();
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};

    engine::GameObject& back = scenes::stretched(scene, root, "splashBackground");
    back.addComponent<engine::Image>().color = kBackdrop;

    engine::GameObject& title = scenes::element(scene, root, "splashTitle", {0.5f, 0.5f},
                                                {0.5f, 0.5f}, {0.0f, 90.0f}, {1100.0f, 120.0f});
    scenes::label(title, "Velmora Court Legends 3d", 72, engine::TextAlignment::MiddleCenter,
                  kTitle, true);

    // Offsets run from the canvas centre: the bar spans y -98 to -62 and the text below it -165 to
    // -115, a gap of 17 units.
    engine::GameObject& bar = scenes::element(scene, root, "loadingBar", {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0.0f, -80.0f}, {640.0f, 36.0f});
    bar.addComponent<engine::Image>().color = kBarBack;
    engine::GameObject& fill = scenes::stretched(scene, bar, "loadingFill");
    // Replaces the full stretch with a 4 unit inset on each side, so the dark back stays visible
    // as a frame: 632 x 28 inside 640 x 36.
    fill.getComponent<engine::RectTransform>()->stretch(4.0f, 4.0f, 4.0f, 4.0f);
    auto& fillImage = fill.addComponent<engine::Image>();
    fillImage.color = kBarFill;
    fillImage.type = engine::Image::Type::Filled;
    // Starts empty, in step with the label's 0%; a Filled image draws only this share of itself.
    fillImage.fillAmount = 0.0f;

    engine::GameObject& text = scenes::element(scene, root, "loadingText", {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {0.0f, -140.0f}, {640.0f, 50.0f});
    auto& loadingText = scenes::label(text, "Loading 0%", 30, engine::TextAlignment::MiddleCenter,
                                      engine::Color::white());

    // Both pointers lead to components on children of this root, so those children must live as
    // long as this component uses them.
    auto& loading = root.addComponent<SplashLoadingBar>();
    loading.loadingFill = &fillImage;
    loading.loadingText = &loadingText;
}

}  // namespace

// The fields are set after addComponent returns, so the component's constructor cannot rely on
// them.
AdsManagerCode& buildServicesController(engine::Scene& scene, bool runsBoot) {
    engine::GameObject& o = scene.createObject("AdsManagerCode");
    auto& ads = o.addComponent<AdsManagerCode>();
    ads.BannerAdID = "velmora-banner";
    ads.RectBannerAdID = "velmora-rect-banner";
    ads.SP_Interstitial = "velmora-splash";
    ads.interstitial = "velmora-interstitial";
    ads.RewardedVideoAdID = "velmora-rewarded-video";
    ads.secondaryNetworkId = "velmora-game";
    ads.IsShowTestAds = true;
    ads.ShowDebugLogs = true;
    ads.runsBoot = runsBoot;
    return ads;
}

void buildStartupScene(engine::Scene& scene) {
    AdsManagerCode& ads = buildServicesController(scene, true);
    // The splash's camera sits under the controller, where the low-memory tier fits it.
    engine::GameObject& cam = scene.createObject("splashCamera", &ads.gameObject());
    auto& camera = cam.addComponent<engine::Camera>();
    // Matches the splash background, so an area the canvas image leaves uncovered shows the same
    // colour.
    camera.clearColor = kBackdrop;
    buildSplash(scene);
}

}  // namespace velmora
