// The swing latch: a swing the rules cut short in the frame it began is still drawn for
// its whole length, a swing left in place is drawn as the animator has it, and nothing
// else is changed.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "frontend/gl/StrikerPose.h"
#include "frontend/gl/SwingLatch.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"

namespace velmora::frontend {
namespace {

using engine::Animator;
using engine::PoseKind;

constexpr std::array<const char*, 6> kSetOrder = {"backToIdle",        "readyToServe", "serve",
                                                  "ReadyShotFromLeft", "shotFromLeft", "Run"};
constexpr std::size_t kIdle = 0, kSwing = 4, kRun = 5;

class FrontendSwingLatch : public ::testing::Test {
protected:
    FrontendSwingLatch() : scoped(sink) {
        anim = &engine.scene()
                    .createObject("Opponent")
                    .addComponent<Animator>(Animator::strikerMachine());
    }
    void operation(std::size_t on) {
        for (std::size_t i = 0; i < kSetOrder.size(); ++i) anim->setBool(kSetOrder[i], i == on);
    }
    SwingLatch::Shown frame() {
        engine.advance(1.0f / 60.0f);
        const SwingLatch::Shown shown = latch.show(*anim, engine.time().time);
        latch.endFrame();
        return shown;
    }

    engine::LogSink sink;
    engine::ScopedLogSink scoped;
    engine::Engine engine;
    Animator* anim = nullptr;
    SwingLatch latch;
};

TEST_F(FrontendSwingLatch, ASwingCutToIdleInItsFrameIsDrawnWholeThenIdle) {
    operation(kRun);
    EXPECT_EQ(frame().kind, PoseKind::Run);
    // The hit and the arrival at the rest spot in one frame.
    operation(kSwing);
    operation(kIdle);
    // The first frame drawn after it shows the swing's start.
    double start = 0.0;
    float last = -1.0f;
    int swingFrames = 0;
    for (int k = 0; k < 60; ++k) {
        const SwingLatch::Shown shown = frame();
        if (k == 0) start = engine.time().time;
        const double into = engine.time().time - start;
        if (into < StrikerPose::kSwingSeconds - 1e-4) {
            ASSERT_EQ(shown.kind, PoseKind::Swing) << "frame " << k;
            EXPECT_GT(shown.seconds, last);
            EXPECT_NEAR(shown.seconds, into, 1e-4);
            last = shown.seconds;
            ++swingFrames;
        } else if (into > StrikerPose::kSwingSeconds + 1e-4) {
            EXPECT_EQ(shown.kind, PoseKind::Idle) << "frame " << k;
        }
    }
    EXPECT_GE(swingFrames, 24);
    // The animator itself was never touched.
    EXPECT_EQ(anim->pose(), PoseKind::Idle);
}

TEST_F(FrontendSwingLatch, ASwingLeftInPlaceIsTheAnimatorsAndRepeatedIdlesStartNone) {
    operation(kIdle);
    EXPECT_EQ(frame().kind, PoseKind::Idle);
    operation(kSwing);
    const SwingLatch::Shown first = frame();
    EXPECT_EQ(first.kind, PoseKind::Swing);
    EXPECT_FLOAT_EQ(first.seconds, anim->stateTime());
    // Idle every frame at the rest spot, long after: no swing comes back.
    for (int k = 0; k < 40; ++k) frame();
    for (int k = 0; k < 10; ++k) {
        operation(kIdle);
        EXPECT_EQ(frame().kind, PoseKind::Idle);
    }
}

TEST(FrontendSwingLatchHistory, NewWritesAreCountedFromTheEndOfAShiftingHistory) {
    using W = Animator::ParameterWrite;
    const W a{"Run", true}, b{"backToIdle", true}, c{"shotFromLeft", true};
    struct Case {
        const char* name;
        std::vector<W> before;
        std::vector<W> now;
        std::size_t appended;
    };
    const Case cases[] = {
        {"nothing new", {a, b}, {a, b}, 0},
        {"two at the end", {a, b}, {a, b, c, b}, 2},
        {"the start dropped as the end grew", {a, b, a}, {b, a, c}, 1},
        {"first look", {}, {a, c}, 2},
        {"cleared", {a, b}, {}, 0},
        {"all replaced", {a, a}, {c, c, c}, 3},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SwingLatch::appended(k.before, k.now), k.appended) << k.name;
}

}  // namespace
}  // namespace velmora::frontend
