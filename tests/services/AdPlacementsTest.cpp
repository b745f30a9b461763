// The services controller's placements: the memory gate, the quality tiers, the rectangle
// banner's size, the load chain with its failures and repeats, handler wiring, the
// second controller, and the settings text of the local test networks.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/LocalSecondaryNetwork.h"
#include "services/ServicesFixture.h"

namespace velmora::test {
namespace {

using Placements = ServicesFixture;

// A row pairs a memory size with what must exist at it. The rows sit on both sides of two limits:
// 600 against 601 MB for the placements, 1200 against 1201 MB for the secondary network, so moving
// either limit by one breaks a row.
struct GateCase {
    int memoryMB;
    bool placements;  // banner, rectangle banner and second interstitial requested
    bool secondary;   // secondary network started
};

class MemoryGate : public ServicesFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MemoryGate, PlacementsAndSecondaryNetworkByDeviceMemory) {
    const GateCase c = GetParam();
    install(c.memoryMB);
    frames(5);
    EXPECT_EQ(controller().myBannerView != nullptr, c.placements);
    EXPECT_EQ(controller().myRectBannerView != nullptr, c.placements);
    EXPECT_EQ(controller().myInterstitialAd2 != nullptr, c.placements);
    EXPECT_EQ(ads().secondary().isInitialized(), c.secondary);
    // The banner shown at the scene's start is up only above the gate.
    EXPECT_EQ(controller().myBannerView && controller().myBannerView->isVisible(), c.placements);
    // At 1200 MB or less the won match's show falls back to the second interstitial.
    AdsManagerCode::ShowSecondaryThanInterstitialAd();
    frames(1);
    const engine::FullScreenAd* shown = ads().backend().fullScreen();
    if (!c.placements) {
        EXPECT_EQ(shown, nullptr);
    } else {
        ASSERT_NE(shown, nullptr);
        // At 1201 MB the secondary network's video is what shows; at 601 and 1200 MB that network
        // is not started, so the second interstitial takes its place.
        EXPECT_EQ(shown->label, c.secondary ? "secondary_video" : "myInterstitialAd2");
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, MemoryGate,
                         ::testing::Values(GateCase{600, false, false}, GateCase{601, true, false},
                                           GateCase{1200, true, false},
                                           GateCase{1201, true, true}));

struct QualityCase {
    int memoryMB;
    int textureLimit;
    // -1 stands for a tier that leaves the engine's own count alone; the test then compares with
    // the value read before the first frame.
    int pixelLights;
    bool shadows;
    int width;  // the fixed resolution, 0 unchanged
};

class QualityTiers : public ServicesFixture, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityTiers, SetAtTheBootByDeviceMemory) {
    const QualityCase c = GetParam();
    install(c.memoryMB, "", true);
    // Read between install and the first frame, since the tier is applied in that frame; later the
    // engine's own light count could no longer be told from a changed one.
    const engine::QualitySettings before = engine().quality();
    frames(1);
    const engine::QualitySettings& q = engine().quality();
    EXPECT_EQ(q.masterTextureLimit, c.textureLimit);
    EXPECT_EQ(q.pixelLightCount, c.pixelLights < 0 ? before.pixelLightCount : c.pixelLights);
    EXPECT_EQ(q.shadows, c.shadows);
    EXPECT_EQ(q.resolutionWidth, c.width);
    EXPECT_EQ(q.resolutionHeight, c.width ? 480 : 0);
}

// Two limits are bracketed. Going from 1199 to 1200 MB lifts the fixed resolution and lowers the
// texture limit from 3 to 2; going from 2048 to 2049 MB brings texture limit 0 and shadows, with
// the lights left as they were.
INSTANTIATE_TEST_SUITE_P(Thresholds, QualityTiers,
                         ::testing::Values(QualityCase{1199, 3, 0, false, 854},
                                           QualityCase{1200, 2, 0, false, 0},
                                           QualityCase{2048, 2, 0, false, 0},
                                           QualityCase{2049, 0, -1, true, 0}));

// Frames are 1/60 s, so the checks fall at 90 frames (1.5 s, past the one-second latency), at 234
// frames (3.9 s, still the start-up scene) and at 242 frames (about 4.03 s, the match scene).
// Changing one count shifts the later ones as well.
TEST_F(Placements, TheBootLoadsTheMatchSceneAfterFourSecondsWithTheSplashStillUp) {
    install(2048, "latency=1", true);
    EXPECT_EQ(engine().scene().name(), "Startup");
    frames(90);  // the splash advertisement has loaded and shows
    ASSERT_NE(ads().backend().fullScreen(), nullptr);
    frames(144);
    EXPECT_EQ(engine().scene().name(), "Startup");
    frames(8);
    EXPECT_EQ(engine().scene().name(), "ZadUdevev");
    EXPECT_NE(ads().backend().fullScreen(), nullptr) << "the splash advertisement stays up";
    EXPECT_EQ(engine().scene().findAll("AdsManagerCode").size(), 1u);
}

TEST_F(Placements, ASecondControllerDestroysItsOwnObject) {
    install(2048);
    AdsManagerCode* first = AdsManagerCode::Instance;
    // With a null here the comparison after the frame could pass with no controller at all.
    ASSERT_NE(first, nullptr);
    engine::GameObject& extra = engine().scene().createObject("secondAds");
    extra.addComponent<AdsManagerCode>();
    frames(1);
    EXPECT_EQ(AdsManagerCode::Instance, first);
    // Destroyed at the end of the frame: the object is gone from the scene.
    EXPECT_EQ(engine().scene().find("secondAds"), nullptr);
}

TEST_F(Placements, TestModeUsesTheNetworksSampleIdentifiers) {
    install(2048);
    const engine::AdNetwork& net = ads().network();
    EXPECT_EQ(controller().BannerAdID, net.sampleBannerId());
    EXPECT_EQ(controller().RectBannerAdID, net.sampleBannerId());
    EXPECT_EQ(controller().SP_Interstitial, net.sampleInterstitialId());
    EXPECT_EQ(controller().interstitial, net.sampleInterstitialId());
    EXPECT_EQ(controller().RewardedVideoAdID, net.sampleRewardedVideoId());
}

// Both limits are strict and both must be passed. 801x480 and 800x481 each pass just one and stay
// at 250x200, so joining the conditions with "or", or letting a limit include its own value, fails
// a row.
TEST(RectBannerSize, LargeOnlyWhenTallerThan480AndWiderThan800) {
    const struct {
        int w, h;
        engine::AdSize size;
    } cases[] = {{800, 480, {250, 200}},
                 {801, 481, {300, 250}},
                 {801, 480, {250, 200}},
                 {800, 481, {250, 200}},
                 {1280, 720, {300, 250}}};
    for (const auto& c : cases)
        EXPECT_EQ(AdsManagerCode::rectBannerSize(c.w, c.h), c.size) << c.w << "x" << c.h;
}

TEST_F(Placements, AFailedBannerStillLeadsToTheRectangleBannerAndTheSecondInterstitial) {
    // The fixture puts this text after its own fill=1, so the later fill=0 is the one that counts
    // and no request is filled.
    install(2048, "fill=0,fail=no ad here");
    frames(4);
    ASSERT_NE(controller().myRectBannerView, nullptr);
    ASSERT_NE(controller().myInterstitialAd2, nullptr);
    EXPECT_FALSE(controller().myInterstitialAd2->isLoaded());
    EXPECT_TRUE(sink.contains("HandleFailedToReceiveAd event received with message: no ad here"));
    // Nothing shows: the interstitial did not load.
    AdsManagerCode::ShowInterstitialAd2();
    EXPECT_EQ(ads().backend().fullScreen(), nullptr);
}

TEST_F(Placements, ABannerReportingAgainReplacesAVisibleRectangleBanner) {
    install(2048);
    frames(4);
    // Copies of the old handles are kept because the controller's fields are about to be replaced,
    // and the destroyed state is asked of the old objects.
    auto oldRect = controller().myRectBannerView;
    auto oldInterstitial = controller().myInterstitialAd2;
    ASSERT_TRUE(oldRect && oldInterstitial);
    AdsManagerCode::ShowRectBannerAd(AdPosition::BottomLeft);
    EXPECT_TRUE(oldRect->isVisible());
    controller().myBannerView->load();  // the network reports the banner loaded again
    frames(3);
    EXPECT_TRUE(oldRect->isDestroyed());
    EXPECT_TRUE(oldInterstitial->isDestroyed());
    ASSERT_NE(controller().myRectBannerView, oldRect);
    EXPECT_FALSE(controller().myRectBannerView->isVisible()) << "hidden until the next show";
    EXPECT_EQ(controller().myRectBannerView->size(), (engine::AdSize{300, 250}));
}

TEST_F(Placements, SecondInterstitialIsRequestedAgainAfterItsClose) {
    install(2048, "countdown=0");
    frames(4);
    auto first = controller().myInterstitialAd2;
    AdsManagerCode::ShowInterstitialAd2();
    ASSERT_NE(ads().backend().fullScreen(), nullptr);
    ASSERT_TRUE(ads().backend().endFullScreen(false));
    // The close itself makes the new object, within endFullScreen and before another frame runs;
    // that is also why it cannot be loaded yet in the next check.
    EXPECT_NE(controller().myInterstitialAd2, first);
    // Right after the close the replacement is still loading: nothing shows.
    AdsManagerCode::ShowInterstitialAd2();
    EXPECT_EQ(ads().backend().fullScreen(), nullptr);
}

TEST_F(Placements, HandlersAreAttachedOnceHoweverOftenTheVideoIsRequested) {
    install(2048);
    // Were handlers attached per request, the counts below would pass 1 and a single event, such
    // as the reward, would be handled several times.
    for (int i = 0; i < 3; ++i) controller().RequestRewardedVideoAd();
    const engine::AdObject& video = *controller().rewardBasedVideo;
    EXPECT_EQ(video.loaded.count(), 1u);
    EXPECT_EQ(video.failedToLoad.count(), 1u);
    EXPECT_EQ(video.opening.count(), 1u);
    EXPECT_EQ(video.started.count(), 1u);
    EXPECT_EQ(video.rewarded.count(), 1u);
    EXPECT_EQ(video.closed.count(), 1u);
    EXPECT_EQ(video.leavingApplication.count(), 1u);
    frames(2);
    EXPECT_TRUE(controller().isRewardedVideoAdLoaded);
}

TEST_F(Placements, DebugLinesOnlyWithTheSwitchButTheRequestLineAlways) {
    install(2048);
    controller().ShowDebugLogs = false;
    sink.clear();
    controller().RequestRectBannerAd();
    // The loaded event needs time to arrive; without these frames its line would be missing
    // whatever the switch said.
    frames(2);
    EXPECT_TRUE(sink.contains("rect banner ad requested..."));
    EXPECT_FALSE(sink.contains("HandleAdLoaded event received"));
}

TEST_F(Placements, DestructionUnregistersFromTheSecondaryNetwork) {
    install(2048);
    auto& secondary = ads().localSecondary();
    EXPECT_EQ(secondary.listenerCount(), 1u);
    // Destruction takes effect in the following frame. After it Instance is null and the fixture's
    // controller() must not be called, as it dereferences that pointer.
    engine().scene().destroy(controller().gameObject());
    frames(1);
    EXPECT_EQ(secondary.listenerCount(), 0u);
    EXPECT_EQ(AdsManagerCode::Instance, nullptr);
}

TEST(AdSettings, ParsedAndRefusedWithTheirName) {
    const engine::AdConfig c = engine::AdConfig::parse("fill=0.5,latency=2,fail=No ads today");
    EXPECT_DOUBLE_EQ(c.fill, 0.5);
    EXPECT_DOUBLE_EQ(c.latency, 2.0);
    EXPECT_EQ(c.failMessage, "No ads today");
    EXPECT_EQ(c.analytics, "available");
    const struct {
        const char* text;
        const char* named;
    } bad[] = {{"fill=2", "fill"},
               {"fill=abc", "fill"},
               {"latency=-1", "latency"},
               {"colour=red", "colour"},
               {"fill", "fill"},
               {"fill=0.5,,latency=1", "empty"},
               {"analytics=maybe", "analytics"},
               {"countdown=inf", "countdown"}};
    for (const auto& b : bad) {
        try {
            (void)engine::AdConfig::parse(b.text);
            ADD_FAILURE() << b.text << " was accepted";
        } catch (const engine::AdConfigError& e) {
            // The message must contain the offending key, or "empty" for the item between two
            // commas, so that the user can tell which setting to correct.
            EXPECT_NE(std::string(e.what()).find(b.named), std::string::npos) << e.what();
        }
    }
    // An empty text is no settings at all and is accepted, unlike an empty item between commas.
    EXPECT_NO_THROW((void)engine::AdConfig::parse(""));
}

}  // namespace
}  // namespace velmora::test
