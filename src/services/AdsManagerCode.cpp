// The services controller: creation and start (the boot), the placements and their load
// chain, and the entry points the menus call. The rewarded video and the analytics events
// are in AdsRewardedVideo.cpp and AdsAnalytics.cpp.
#include "services/AdsManagerCode.h"

#include <array>
#include <exception>
#include <utility>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Scene.h"
#include "platform/ads/AdsModule.h"
#include "platform/render/Camera.h"

namespace velmora {

// Set by the first object to run awake and cleared in onDestroy. The static entry points check it
// and do no advertising work while it is null, so they can be called before the object exists or
// after it has gone.
AdsManagerCode* AdsManagerCode::Instance = nullptr;
bool AdsManagerCode::adsinitoncef = false;
RewardedVideoClient* AdsManagerCode::rewardClient = nullptr;
// These counters count calls to the entry points, not advertisements shown: a call adds one even
// when Instance is null or nothing has loaded.
int AdsManagerCode::Initialize_MainMenuAds_calls = 0;
int AdsManagerCode::Initialize_GameplayAds_calls = 0;
int AdsManagerCode::ShowBannerAd_calls = 0;
int AdsManagerCode::ShowRectBannerAd_calls = 0;
int AdsManagerCode::HideRectBannerAd_calls = 0;
int AdsManagerCode::ShowInterstitialAd2_calls = 0;
int AdsManagerCode::ShowSecondaryThanInterstitialAd_calls = 0;
int AdsManagerCode::ShowSplashInterstitialAd_calls = 0;
int AdsManagerCode::LogEvent_calls = 0;
// The last position asked for, kept as its kPositions name, and the last event name. They are
// written before Instance is checked, so they hold the request even when nothing came of it.
std::string AdsManagerCode::lastBannerPosition;
std::string AdsManagerCode::lastRectBannerPosition;
std::string AdsManagerCode::lastEvent;

namespace {

// Read in both directions, by positionName and positionFromName, so each position and each name
// may appear once. The size is written out: a new row needs the 7 raised, and a count above the
// number of rows would leave a row with a null name.
constexpr std::array<std::pair<AdPosition, const char*>, 7> kPositions{{
    {AdPosition::Top, "top"},
    {AdPosition::Bottom, "bottom"},
    {AdPosition::TopLeft, "topLeft"},
    {AdPosition::TopRight, "topRight"},
    {AdPosition::BottomLeft, "bottomLeft"},
    {AdPosition::BottomRight, "bottomRight"},
    {AdPosition::Center, "center"},
}};

// Quality tiers by device memory, MB.
constexpr int kLowMemoryBelowMB = 1200;
// Inclusive, unlike the low limit: 1199 MB is the low tier, 1200 to 2048 MB the middle one, and
// from 2049 MB the settings stay as they are.
constexpr int kMidMemoryUpToMB = 2048;
constexpr float kSixteenByNine = 1.7777778f;
constexpr float kLoadSceneAfter = 4.0f;

// Takes the counter by reference so that the class's own static changes. The entry points call it
// before they look at Instance, which keeps the count and the log complete without a live object.
void record(int& counter, const std::string& what) {
    ++counter;
    engine::logInfo("ads: " + what);
}

// Attaches `handler` to `event` under `name`, detaching any earlier one first, so however
// often an object is wired each handler is attached once.
template <class Event, class F>
void wire(Event& event, const char* name, F handler) {
    event.detach(name);
    event.attach(name, std::move(handler));
}

// Takes the handle by reference, so the member itself ends up null and the later null checks in
// the show and hide methods hold. An empty handle is accepted, which lets the request methods call
// this on their first run too.
void dispose(std::shared_ptr<engine::AdObject>& handle) {
    if (handle) handle->destroy();
    handle.reset();
}

}  // namespace

// ---- Entry points --------------------------------------------------------------------

void AdsManagerCode::Initialize_MainMenuAds() {
    // Asking for the banner starts the whole load chain: its answer requests the rect banner, and
    // that one's answer requests the second interstitial.
    record(Initialize_MainMenuAds_calls, "Initialize_MainMenuAds");
    if (Instance) Instance->RequestBannerAd(AdPosition::Top);
}

void AdsManagerCode::Initialize_GameplayAds() {
    record(Initialize_GameplayAds_calls, "Initialize_GameplayAds");
    // The limit itself is excluded: a device with exactly kSecondaryNetworkMemoryMB does not start
    // the secondary network.
    if (!Instance || Instance->memoryMB() <= kSecondaryNetworkMemoryMB) return;
    if (engine::SecondaryAdNetwork* s = Instance->secondary()) {
        s->initialize(Instance->secondaryNetworkId, Instance->IsShowTestAds);
        s->addListener(Instance);
        // Remembers that a pointer to this object was handed to the network, so that onDestroy
        // takes it back before the object goes.
        Instance->listening_ = true;
    }
}

void AdsManagerCode::ShowBannerAd(AdPosition position) {
    // The position is turned into its table name first because both the log line and
    // lastBannerPosition use it; the banner itself gets the original enum value.
    lastBannerPosition = positionName(position);
    record(ShowBannerAd_calls, "ShowBannerAd " + lastBannerPosition);
    if (Instance) Instance->showBanner(position);
}

void AdsManagerCode::ShowRectBannerAd(AdPosition position) {
    lastRectBannerPosition = positionName(position);
    record(ShowRectBannerAd_calls, "ShowRectBannerAd " + lastRectBannerPosition);
    if (Instance) Instance->showRectBanner(position);
}

void AdsManagerCode::HideRectBannerAd() {
    record(HideRectBannerAd_calls, "HideRectBannerAd");
    if (Instance) Instance->hideRectBanner();
}

void AdsManagerCode::ShowInterstitialAd2() {
    record(ShowInterstitialAd2_calls, "ShowInterstitialAd2");
    if (Instance) Instance->showInterstitial2();
}

void AdsManagerCode::ShowSecondaryThanInterstitialAd() {
    record(ShowSecondaryThanInterstitialAd_calls, "ShowSecondaryThanInterstitialAd");
    if (Instance) Instance->showSecondaryThanInterstitial();
}

void AdsManagerCode::ShowSplashInterstitialAd() {
    record(ShowSplashInterstitialAd_calls, "ShowSplashInterstitialAd");
    if (Instance) Instance->showSplashInterstitial();
}

// ---- Boot ----------------------------------------------------------------------------

void AdsManagerCode::awake() {
    // The first object to awake keeps the role. A later one destroys its own game object and
    // returns before the network is initialized a second time, and the Instance checks in start
    // and onDestroy keep it from booting or clearing the first one's state.
    if (!Instance) {
        Instance = this;
    } else if (Instance != this) {
        gameObject().scene().destroy(gameObject());
        return;
    }
    gameObject().scene().markPersistent(gameObject());

    engine::AdNetwork* net = network();
    // The sample ids overwrite the configured ones here, before any request is made, because the
    // request methods read these members when they create an advertisement. Both banners share one
    // sample id, as do both interstitials.
    if (IsShowTestAds && net) {
        BannerAdID = RectBannerAdID = net->sampleBannerId();
        SP_Interstitial = interstitial = net->sampleInterstitialId();
        RewardedVideoAdID = net->sampleRewardedVideoId();
    }
    // An exception from either service is logged and the boot goes on. Both calls share the block,
    // so if the network's initialize throws, the analytics check is skipped as well.
    try {
        if (net) net->initialize([] {});
        AnalyticsInitilization();
    } catch (const std::exception& e) {
        engine::logInfo(std::string("Exception Generated") + e.what());
    }
}

void AdsManagerCode::start() {
    // A duplicate that awake has marked for destruction must not boot, and runsBoot lets an object
    // serve the entry points without requesting the splash or changing scene.
    if (Instance != this || !runsBoot) return;
    RequestSplashInterstitialAd();
    applyQuality();
    // The scene change is on a fixed delay of 4.0 and does not wait for the splash advertisement
    // to load, fail or close. The name is the one registered in exposeOperations.
    invoke("LoadNextScene", kLoadSceneAfter);
}

// Lowers the rendering settings in steps by device memory. With 1000 MB the texture limit is 3,
// lights and shadows are off and the resolution is 854 by 480; with 1500 MB the limit is 2 and the
// resolution is untouched; with 3000 MB nothing changes.
void AdsManagerCode::applyQuality() {
    engine::Engine& e = gameObject().scene().engine();
    engine::QualitySettings& q = e.quality();
    const int mb = memoryMB();
    if (mb < kLowMemoryBelowMB) {
        q.masterTextureLimit = 3;
        q.pixelLightCount = 0;
        q.shadows = false;
        q.resolutionWidth = 854;
        q.resolutionHeight = 480;
        q.fullScreen = true;
        // The camera is looked for on this object and its children only, and the aspect is left
        // alone if there is none. 854 / 480 is about 1.779, so 16:9 matches the resolution set
        // above.
        if (auto* camera = gameObject().getComponentInChildren<engine::Camera>())
            camera->setAspect(kSixteenByNine);
    } else if (mb <= kMidMemoryUpToMB) {
        q.masterTextureLimit = 2;
        q.pixelLightCount = 0;
        q.shadows = false;
    }
}

void AdsManagerCode::onDestroy() {
    // Comes before the Instance check because it depends only on whether this object registered
    // itself, not on whether it is still the current one.
    if (listening_)
        if (engine::SecondaryAdNetwork* s = secondary()) s->removeListener(this);
    listening_ = false;
    // A duplicate stops here, so its destruction leaves the live object's Instance in place.
    if (Instance != this) return;
    // The loop goes over the members' addresses, so dispose resets the members themselves and not
    // copies of the handles.
    for (auto* handle : {&myBannerView, &myRectBannerView, &myInterstitialAd, &myInterstitialAd2})
        dispose(*handle);
    if (rewardBasedVideo) {
        // Tries each of the five names on each of the five events, 25 detaches in all, so the
        // clean-up does not depend on which name was attached to which event. The two events below
        // are handled apart, each with its own single name.
        for (const char* n : {"HandleRewardBasedVideoLoaded", "HandleRewardBasedVideoOpened",
                              "HandleRewardBasedVideoStarted", "HandleRewardBasedVideoClosed",
                              "HandleRewardBasedVideoLeftApplication"}) {
            rewardBasedVideo->loaded.detach(n);
            rewardBasedVideo->opening.detach(n);
            rewardBasedVideo->started.detach(n);
            rewardBasedVideo->closed.detach(n);
            rewardBasedVideo->leavingApplication.detach(n);
        }
        rewardBasedVideo->failedToLoad.detach("HandleRewardBasedVideoFailedToLoad");
        rewardBasedVideo->rewarded.detach("HandleRewardBasedVideoRewarded");
    }
    // Cleared last; from here the entry points only count and log until another object awakes and
    // takes the role.
    Instance = nullptr;
}

void AdsManagerCode::LoadNextScene() { gameObject().scene().engine().loadScene(kMatchScene); }

void AdsManagerCode::intitADs() { RequestSplashInterstitialAd(); }

// ---- Services ------------------------------------------------------------------------

engine::AdNetwork* AdsManagerCode::network() const {
    // Null when the engine has no ads module, which is why callers test the result. The pointer
    // refers to the module's own object, so callers must not delete it.
    engine::AdsModule* m = engine::adsOf(gameObject().scene().engine());
    return m ? &m->network() : nullptr;
}

engine::SecondaryAdNetwork* AdsManagerCode::secondary() const {
    engine::AdsModule* m = engine::adsOf(gameObject().scene().engine());
    return m ? &m->secondary() : nullptr;
}

engine::AnalyticsService* AdsManagerCode::analytics() const {
    engine::AdsModule* m = engine::adsOf(gameObject().scene().engine());
    return m ? &m->analytics() : nullptr;
}

int AdsManagerCode::memoryMB() const { return gameObject().scene().engine().device().memoryMB; }

void AdsManagerCode::debug(const std::string& line) const {
    if (ShowDebugLogs) engine::logInfo(line);
}

// Both limits are strict and both must be passed for the larger size: 1280 by 720 gives 300 by
// 250, while 854 by 480 gives 250 by 200 because 480 is not above 480.
engine::AdSize AdsManagerCode::rectBannerSize(int screenWidth, int screenHeight) {
    return screenHeight > 480 && screenWidth > 800 ? engine::AdSize{300, 250}
                                                   : engine::AdSize{250, 200};
}

// ---- Requests ------------------------------------------------------------------------

void AdsManagerCode::RequestBannerAd(AdPosition position) {
    // Nothing is disposed of until the gate and the network have been checked, so a refused
    // request leaves the current banner in place.
    engine::AdNetwork* net = network();
    if (!aboveGate() || !net) return;
    dispose(myBannerView);
    myBannerView = net->createBanner(BannerAdID, engine::kStandardBanner, position);
    myBannerView->label = "myBannerView";
    // Handlers go on before load, so that even an answer given during the call finds them and the
    // chain continues.
    wireBanner(*myBannerView);
    myBannerView->load();
    // A requested banner stays hidden until showBanner or ShowBannerBottom positions and shows it;
    // loading and showing are separate steps.
    myBannerView->hide();
}

// Second link of the chain, called from the banner's loaded and failed handlers. The size is
// chosen from the device's screen at each request; the BottomLeft given here is only a starting
// place, as showRectBanner sets the position again.
void AdsManagerCode::RequestRectBannerAd() {
    engine::logInfo("rect banner ad requested...");
    engine::AdNetwork* net = network();
    if (!aboveGate() || !net) return;
    dispose(myRectBannerView);
    const engine::DeviceInfo& d = gameObject().scene().engine().device();
    myRectBannerView = net->createBanner(
        RectBannerAdID, rectBannerSize(d.screenWidth, d.screenHeight), AdPosition::BottomLeft);
    myRectBannerView->label = "myRectBannerView";
    wireRectBanner(*myRectBannerView);
    myRectBannerView->load();
    myRectBannerView->hide();
}

// Stands outside the banner chain: start and intitADs call it directly, and it uses
// SP_Interstitial where the second interstitial uses its own id. Once loaded, it is shown by its
// own handler, without a call from a menu.
void AdsManagerCode::RequestSplashInterstitialAd() {
    engine::AdNetwork* net = network();
    if (!aboveGate() || !net) return;
    dispose(myInterstitialAd);
    myInterstitialAd = net->createInterstitial(SP_Interstitial);
    myInterstitialAd->label = "myInterstitialAd";
    wireSplash(*myInterstitialAd);
    myInterstitialAd->load();
}

// Last link of the chain, and also called when this interstitial closes, so that the next one is
// already loading before it is wanted.
void AdsManagerCode::RequestInterstitialAd2() {
    engine::AdNetwork* net = network();
    if (!aboveGate() || !net) return;
    dispose(myInterstitialAd2);
    myInterstitialAd2 = net->createInterstitial(interstitial);
    myInterstitialAd2->label = "myInterstitialAd2";
    wireInterstitial2(*myInterstitialAd2);
    myInterstitialAd2->load();
}

// ---- Shows and hides -----------------------------------------------------------------

void AdsManagerCode::showBanner(AdPosition position) {
    // Moves and shows the banner that an earlier request created. If there is none, the call is
    // dropped and not kept for later, so RequestBannerAd has to come first.
    if (!aboveGate() || !myBannerView) return;
    myBannerView->setPosition(position);
    myBannerView->show();
}

void AdsManagerCode::ShowBannerBottom() {
    if (!myBannerView) return;
    myBannerView->setPosition(AdPosition::Bottom);
    myBannerView->show();
}

void AdsManagerCode::HideBannerAd() {
    if (myBannerView) myBannerView->hide();
}

void AdsManagerCode::showRectBanner(AdPosition position) {
    if (!aboveGate() || !myRectBannerView) return;
    myRectBannerView->setPosition(position);
    myRectBannerView->show();
}

void AdsManagerCode::hideRectBanner() {
    if (myRectBannerView) myRectBannerView->hide();
}

void AdsManagerCode::showSplashInterstitial() {
    // An advertisement that has not finished loading is skipped, not waited for. The loaded
    // handler in wireSplash makes this call again when the answer comes.
    if (aboveGate() && myInterstitialAd && myInterstitialAd->isLoaded()) myInterstitialAd->show();
}

// Destroys the interstitial instead of just hiding it: the handle is null afterwards, and showing
// the splash does nothing until RequestSplashInterstitialAd creates another.
void AdsManagerCode::hideInterstitialAd() { dispose(myInterstitialAd); }

void AdsManagerCode::showInterstitial2() {
    if (aboveGate() && myInterstitialAd2 && myInterstitialAd2->isLoaded())
        myInterstitialAd2->show();
}

// Shows at most one advertisement, trying the secondary network first. If that network is absent
// or not ready, the second interstitial is the fallback; if neither is ready, nothing is shown.
// ShowInterstitialThanSecondaryAd makes the same choice in the opposite order.
void AdsManagerCode::showSecondaryThanInterstitial() {
    engine::SecondaryAdNetwork* s = secondary();
    if (s && s->isReady() && aboveGate())
        s->show();
    else if (myInterstitialAd2 && myInterstitialAd2->isLoaded() && aboveGate())
        myInterstitialAd2->show();
}

void AdsManagerCode::ShowInterstitialThanSecondaryAd() {
    engine::SecondaryAdNetwork* s = secondary();
    if (myInterstitialAd2 && myInterstitialAd2->isLoaded() && aboveGate())
        myInterstitialAd2->show();
    else if (s && s->isReady() && aboveGate())
        s->show();
}

// ---- Handlers ------------------------------------------------------------------------

void AdsManagerCode::wireBanner(engine::AdObject& ad) {
    // Success and failure both request the rect banner, so a banner that cannot be loaded does not
    // hold up the rest of the chain. The handlers capture this, so the advertisement must be
    // destroyed before the object goes, as onDestroy does.
    wire(ad.loaded, "HandleOnAdLoaded", [this] {
        debug("HandleAdLoaded event received");
        RequestRectBannerAd();
    });
    wire(ad.failedToLoad, "HandleOnAdFailedToLoad", [this](const std::string& message) {
        debug("HandleFailedToReceiveAd event received with message: " + message);
        RequestRectBannerAd();
    });
    wire(ad.opening, "HandleOnAdOpened", [this] { debug("HandleAdOpened event received"); });
    wire(ad.closed, "HandleOnAdClosed", [this] { debug("HandleAdClosed event received"); });
    wire(ad.leavingApplication, "HandleOnAdLeavingApplication",
         [this] { debug("HandleAdLeavingApplication event received"); });
}

void AdsManagerCode::wireRectBanner(engine::AdObject& ad) {
    // As with the banner, either answer moves the chain on, here to the second interstitial.
    wire(ad.loaded, "HandleOnRectBannerAdLoaded", [this] { RequestInterstitialAd2(); });
    wire(ad.failedToLoad, "HandleOnRectBannerAdFailedToLoad", [this](const std::string& message) {
        debug("HandleFailedToReceiveAd event received with message: " + message);
        RequestInterstitialAd2();
    });
    wire(ad.opening, "HandleOnRectBannerAdOpened",
         [this] { debug("HandleAdOpened event received"); });
    wire(ad.closed, "HandleOnRectBannerAdClosed",
         [this] { debug("HandleAdClosed event received"); });
    wire(ad.leavingApplication, "HandleOnRectBannerAdLeavingApplication",
         [this] { debug("HandleAdLeavingApplication event received"); });
}

void AdsManagerCode::wireSplash(engine::AdObject& ad) {
    wire(ad.loaded, "HandleOnInterstatialAdLoaded", [this] {
        debug("HandleAdLoaded event received");
        // Goes through the static entry point, so the automatic show is counted and logged like
        // one asked for by a menu, and passes the same gate and isLoaded checks.
        ShowSplashInterstitialAd();
    });
    wire(ad.failedToLoad, "HandleOnInterstatialAdFailedToLoad", [this](const std::string& message) {
        debug("HandleFailedToReceiveAd event received with message: " + message);
        // Written straight to the log, so a failed splash leaves a trace even when ShowDebugLogs
        // is off. No new request follows; the scene change is already scheduled by start.
        engine::logInfo("Interstitial failed to load");
    });
    wire(ad.opening, "HandleOnInterstatialAdOpened",
         [this] { debug("HandleAdOpened event received"); });
    // Disposed of for good: the splash advertisement is shown once a run.
    wire(ad.closed, "HandleOnInterstatialAdClosed", [this] {
        debug("HandleAdClosed event received");
        hideInterstitialAd();
    });
    wire(ad.leavingApplication, "HandleOnInterstatialAdLeavingApplication",
         [this] { debug("HandleAdLeavingApplication event received"); });
}

void AdsManagerCode::wireInterstitial2(engine::AdObject& ad) {
    wire(ad.loaded, "HandleOnInterstatialAdLoaded2",
         [this] { debug("HandleAdLoaded event received"); });
    // A failure is only logged. A new request is made by the closed handler below or by the next
    // run of the chain, so a failed load does not repeat itself in a loop.
    wire(ad.failedToLoad, "HandleOnInterstatialAdFailedToLoad2",
         [this](const std::string& message) {
             debug("HandleFailedToReceiveAd event received with message: " + message);
         });
    wire(ad.opening, "HandleOnInterstatialAdOpened2",
         [this] { debug("HandleAdOpened event received"); });
    wire(ad.closed, "HandleOnInterstatialAdClosed2", [this] {
        debug("HandleAdClosed event received");
        // Replaces the used interstitial at once; the request disposes of the old handle and wires
        // the new one afresh.
        RequestInterstitialAd2();
    });
    wire(ad.leavingApplication, "HandleOnInterstatialAdLeavingApplication2",
         [this] { debug("HandleAdLeavingApplication event received"); });
}

// ---- Names ---------------------------------------------------------------------------

const char* AdsManagerCode::positionName(AdPosition position) {
    for (const auto& [p, name] : kPositions)
        if (p == position) return name;
    // Reached only for a value that is not in kPositions; the result is then the same default that
    // positionFromName uses.
    return "top";
}

// The match is exact and case-sensitive: "topLeft" gives TopLeft, while "TopLeft" or an empty
// string matches no row, logs the warning and gives Top.
AdPosition AdsManagerCode::positionFromName(const std::string& name) {
    for (const auto& [p, n] : kPositions)
        if (name == n) return p;
    engine::logWarning("ads: unknown banner position '" + name + "', using top");
    return AdPosition::Top;
}

// Registers the methods under the names by which they can be called as operations. The static
// entry points go in through addFunction without an object, the others are bound to this one;
// renaming a string here breaks whatever calls it by that name.
void AdsManagerCode::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.addFunction("Initialize_MainMenuAds", &AdsManagerCode::Initialize_MainMenuAds);
    ops.addFunction("Initialize_GameplayAds", &AdsManagerCode::Initialize_GameplayAds);
    ops.addFunction("HideRectBannerAd", &AdsManagerCode::HideRectBannerAd);
    ops.addFunction("ShowInterstitialAd2", &AdsManagerCode::ShowInterstitialAd2);
    ops.addFunction("ShowSecondaryThanInterstitialAd",
                    &AdsManagerCode::ShowSecondaryThanInterstitialAd);
    ops.addFunction("ShowSplashInterstitialAd", &AdsManagerCode::ShowSplashInterstitialAd);
    ops.addFunction("ShowRewardedSecondaryAd", &AdsManagerCode::ShowRewardedSecondaryAd);
    // The methods that take an AdPosition are registered through ByName versions, which accept the
    // position as text and convert it with positionFromName.
    ops.add("ShowBannerAd", this, &AdsManagerCode::showBannerByName);
    ops.add("ShowRectBannerAd", this, &AdsManagerCode::showRectBannerByName);
    ops.add("RequestBannerAd", this, &AdsManagerCode::requestBannerByName);
    ops.add("LogEvent", this, &AdsManagerCode::logEventByName);
    ops.add("LoadNextScene", this, &AdsManagerCode::LoadNextScene);
    ops.add("intitADs", this, &AdsManagerCode::intitADs);
    ops.add("AnalyticsInitilization", this, &AdsManagerCode::AnalyticsInitilization);
    ops.add("ShowBannerBottom", this, &AdsManagerCode::ShowBannerBottom);
    ops.add("HideBannerAd", this, &AdsManagerCode::HideBannerAd);
    ops.add("RequestRectBannerAd", this, &AdsManagerCode::RequestRectBannerAd);
    ops.add("RequestSplashInterstitialAd", this, &AdsManagerCode::RequestSplashInterstitialAd);
    ops.add("hideInterstitialAd", this, &AdsManagerCode::hideInterstitialAd);
    ops.add("RequestInterstitialAd2", this, &AdsManagerCode::RequestInterstitialAd2);
    ops.add("ShowInterstitialThanSecondaryAd", this,
            &AdsManagerCode::ShowInterstitialThanSecondaryAd);
    ops.add("OnRewardedVideoComplete", this, &AdsManagerCode::OnRewardedVideoComplete);
    ops.add("RequestRewardedVideoAd", this, &AdsManagerCode::RequestRewardedVideoAd);
    ops.add("ShowRewardedVideoAd", this, &AdsManagerCode::ShowRewardedVideoAd);
    ops.add("hide_text_bouns", this, &AdsManagerCode::hide_text_bouns);
    ops.add("hidevideonotavailable", this, &AdsManagerCode::hidevideonotavailable);
    ops.add("hidevideonotavailableonasian", this, &AdsManagerCode::hidevideonotavailableonasian);
    ops.add("hidevideonotavailableonindian", this, &AdsManagerCode::hidevideonotavailableonindian);
    ops.add("hidevideonotavailableonmenupanel", this,
            &AdsManagerCode::hidevideonotavailableonmenupanel);
    ops.add("hidevideonotavailableonallleaguespanel", this,
            &AdsManagerCode::hidevideonotavailableonallleaguespanel);
}

// Makes the settings available by name. awake reads IsShowTestAds and start reads runsBoot, so a
// value set after those calls no longer affects the boot; with test advertisements on, awake also
// overwrites the first five ids.
void AdsManagerCode::exposeFields(engine::Fields& fields) {
    fields.add("BannerAdID", BannerAdID);
    fields.add("RectBannerAdID", RectBannerAdID);
    fields.add("SP_Interstitial", SP_Interstitial);
    fields.add("interstitial", interstitial);
    fields.add("RewardedVideoAdID", RewardedVideoAdID);
    fields.add("secondaryNetworkId", secondaryNetworkId);
    fields.add("IsShowTestAds", IsShowTestAds);
    fields.add("ShowDebugLogs", ShowDebugLogs);
    fields.add("runsBoot", runsBoot);
    fields.add("isRewardedVideoAdLoaded", isRewardedVideoAdLoaded);
}

void AdsManagerCode::showBannerByName(const std::string& position) {
    ShowBannerAd(positionFromName(position));
}
void AdsManagerCode::showRectBannerByName(const std::string& position) {
    ShowRectBannerAd(positionFromName(position));
}
void AdsManagerCode::requestBannerByName(const std::string& position) {
    RequestBannerAd(positionFromName(position));
}

// Registers the state that belongs to the class and not to an object, which would otherwise
// outlive each instance. A new static counter or last value should be added here with the others.
void AdsManagerCode::registerClassFields() {
    auto& cf = engine::ClassFields::instance();
    cf.add("AdsManagerCode.adsinitoncef", adsinitoncef);
    // The two pointers are registered with a reset function instead of as values. The reset only
    // sets them to null and deletes nothing.
    cf.addReset("AdsManagerCode.Instance", [] { Instance = nullptr; });
    cf.addReset("AdsManagerCode.rewardClient", [] { rewardClient = nullptr; });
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
