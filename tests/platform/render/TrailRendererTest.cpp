// The shuttle's trail: one point per frame at the object's world position, points older
// than the trail's time dropped, nothing added while not emitting or hidden, and clear().
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TrailRenderer.h"

namespace velmora::engine {
namespace {

class RenderTrail : public ::testing::Test {
protected:
    // Frames of 1/8 s so game times are exact.
    static constexpr float kFrame = 0.125f;

    RenderTrail() {
        engine.addModule<RenderModule>();
        ball = &engine.scene().createObject("Ball");
        trail = &ball->addComponent<TrailRenderer>();
        trail->time = 0.3f;  // keeps points aged 0, 0.125 and 0.25 s
    }

    // One frame with the ball at x.
    void frameAt(float x) {
        ball->transform().setPosition({x, 1, 0});
        engine.advance(kFrame);
    }

    Engine engine;
    GameObject* ball = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(RenderTrail, RecordsEachFrameAndDropsOldPoints) {
    for (int i = 1; i <= 5; ++i) frameAt(static_cast<float>(i));
    const auto& pts = trail->points();
    ASSERT_EQ(pts.size(), 3u);
    // Oldest first: the positions of frames 3, 4 and 5 with their game times.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(pts[k].position, (Vec3{static_cast<float>(3 + k), 1, 0}));
        EXPECT_DOUBLE_EQ(pts[k].birthTime, kFrame * static_cast<double>(3 + k));
    }
}

TEST_F(RenderTrail, StopsAddingWhenNotEmittingOrHiddenAndClears) {
    frameAt(1);
    frameAt(2);
    trail->emitting = false;
    frameAt(3);
    EXPECT_EQ(trail->points().size(), 2u) << "no point while not emitting";
    frameAt(4);
    frameAt(5);
    EXPECT_TRUE(trail->points().empty()) << "old points still fade away";

    trail->emitting = true;
    ball->setActive(false);
    frameAt(6);
    EXPECT_TRUE(trail->points().empty()) << "no point while hidden";

    ball->setActive(true);
    frameAt(7);
    frameAt(8);
    ASSERT_EQ(trail->points().size(), 2u);
    trail->clear();
    EXPECT_TRUE(trail->points().empty());
    frameAt(9);
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points().front().position, (Vec3{9, 1, 0}));
}

TEST_F(RenderTrail, CopyKeepsSettingsButNoPoints) {
    trail->gradient = Gradient::between(Color::red(), Color::clear());
    frameAt(1);
    GameObject& copy = engine.scene().instantiate(*ball, {0, 0, 0}, Quat{});
    auto* t = copy.getComponent<TrailRenderer>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gradient, trail->gradient);
    EXPECT_FLOAT_EQ(t->time, 0.3f);
    EXPECT_TRUE(t->points().empty());
    EXPECT_EQ(trail->points().size(), 1u);
}

}  // namespace
}  // namespace velmora::engine
