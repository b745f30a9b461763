// The placeholder screen follows the test network's banners frame by frame: a placeholder is
// up exactly while its banner is loaded, shown and not destroyed, including after stretches
// of frames in which no banner was up at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ads/AdsModule.h"
#include "platform/ui/RectTransform.h"

namespace velmora::engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What happens to the banner before a stretch of frames.
enum class Act { Nothing, Load, Show, Hide, Destroy, Release };

// The act runs once, then the frames, and `up` is compared only after the last of them, so a
// placeholder that flickers in between goes unnoticed. Steps of one case share the same banner and
// engine, so each starts from the state the previous one left.
struct Step {
    Act act;
    int frames;  // run after the act
    bool up;     // the placeholder is up after them
};

struct BannerCase {
    const char* name;
    std::vector<Step> steps;
};

class AdScreenBanners : public ::testing::TestWithParam<BannerCase> {
protected:
    AdScreenBanners() {
        AdConfig config;
        // At 1/60 s a frame, 0.1 s is about 6 frames: the 20-frame steps (0.33 s) outlast a load,
        // while a 1-frame step (0.017 s) ends before the answer.
        config.latency = 0.1;  // answered within a few frames
        ads = &engine.addModule<AdsModule>(engine, config);
        banner = ads->localNetwork().createBanner("unit", kStandardBanner, AdPosition::Top);
        // The label doubles as the placeholder's object name, which is how placeholder() finds it.
        banner->label = "topBanner";
    }

    void act(Act a) {
        switch (a) {
            case Act::Nothing:
                break;
            case Act::Load:
                banner->load();
                break;
            case Act::Show:
                banner->show();
                break;
            case Act::Hide:
                banner->hide();
                break;
            case Act::Destroy:
                banner->destroy();
                break;
            case Act::Release:
                // Drops the fixture's reference without calling destroy(). The pointer is null
                // afterwards, so Release has to be the last act of a case: any later one except
                // Nothing would dereference null.
                banner.reset();
                break;
        }
    }

    // Looked up afresh on each call rather than cached, so a canvas or placeholder that does not
    // exist yet simply gives null.
    const GameObject* placeholder() {
        const GameObject* canvas = engine.scene().find(AdScreen::kCanvasName);
        return canvas ? canvas->findChild("topBanner") : nullptr;
    }
    // A missing placeholder and an inactive one both count as down; an inactive parent also makes
    // it down.
    bool up() {
        const GameObject* p = placeholder();
        return p && p->activeInHierarchy();
    }

    // Declared before the banner so that it is destroyed after it: members go in reverse order.
    Engine engine;
    AdsModule* ads = nullptr;
    std::shared_ptr<AdObject> banner;
};

TEST_P(AdScreenBanners, APlaceholderIsUpExactlyWhileItsBannerShows) {
    const BannerCase& c = GetParam();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        act(s.act);
        for (int f = 0; f < s.frames; ++f) engine.advance(kFrame);
        EXPECT_EQ(up(), s.up) << "after step " << i;
    }
}

// In ShownBeforeItsLoadAnswers, show() alone leaves the placeholder down, and so does the first
// frame after load(); it comes up within the next 20 with no second show(). ReloadedWhileShowing
// expects the same of a repeated load: down at once, up again when answered.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AdScreenBanners,
    ::testing::Values(
        BannerCase{"ShownAfterIdleFrames",
                   {{Act::Load, 20, false}, {Act::Nothing, 20, false}, {Act::Show, 1, true}}},
        BannerCase{"ShownBeforeItsLoadAnswers",
                   {{Act::Show, 20, false}, {Act::Load, 1, false}, {Act::Nothing, 20, true}}},
        BannerCase{"HiddenThenShownAgain",
                   {{Act::Load, 20, false},
                    {Act::Show, 1, true},
                    {Act::Hide, 1, false},
                    {Act::Nothing, 20, false},
                    {Act::Show, 1, true}}},
        BannerCase{"ReloadedWhileShowing",
                   {{Act::Load, 20, false},
                    {Act::Show, 1, true},
                    {Act::Load, 1, false},
                    {Act::Nothing, 20, true}}},
        BannerCase{"Destroyed",
                   {{Act::Load, 20, false}, {Act::Show, 1, true}, {Act::Destroy, 1, false}}},
        BannerCase{"LetGoWhileShowing",
                   {{Act::Load, 20, false}, {Act::Show, 1, true}, {Act::Release, 1, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A banner moved while it was hidden comes up where it now belongs.
TEST(AdScreenPlacement, ABannerMovedWhileHiddenComesUpAtItsNewPlace) {
    Engine engine;
    AdConfig config;
    config.latency = 0.1;
    AdsModule& ads = engine.addModule<AdsModule>(engine, config);
    auto banner = ads.localNetwork().createBanner("unit", kStandardBanner, AdPosition::Top);
    banner->label = "movedBanner";
    banner->load();
    for (int f = 0; f < 20; ++f) engine.advance(kFrame);
    // Moved after the load has answered but before the first show(), then left hidden for five
    // frames.
    banner->setPosition(AdPosition::Bottom);
    for (int f = 0; f < 5; ++f) engine.advance(kFrame);
    banner->show();
    // One frame is needed for the screen to take up the show() before the placeholder is looked
    // for.
    engine.advance(kFrame);
    const GameObject* canvas = engine.scene().find(AdScreen::kCanvasName);
    ASSERT_NE(canvas, nullptr);
    const GameObject* placeholder = canvas->findChild("movedBanner");
    ASSERT_NE(placeholder, nullptr);
    const auto* rect = placeholder->getComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Both vertical anchors at 0 mean the bottom edge. The banner was created at Top, so a
    // position kept from creation would fail here.
    EXPECT_EQ(rect->anchorMin.y, 0.0f);
    EXPECT_EQ(rect->anchorMax.y, 0.0f);
}

}  // namespace
}  // namespace velmora::engine
