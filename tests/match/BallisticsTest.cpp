// The launch velocity: the closed formula, its unreachable (NaN) and straight-up cases,
// and the key-driven test launcher that must never hand a NaN velocity to a body.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/BallisticTestLauncher.h"
#include "match/Ballistics.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/PhysicsModule.h"
#include "platform/Rigidbody.h"
#include "scenes/Registration.h"

namespace velmora {
namespace {

using engine::Vec3;

// Checks the launch formula as a plain function first and then through a launcher running in an
// engine. The Reach rows feed two parameterised tests, one that flies the parabola and one that
// compares speed and direction under a height difference. The formula can return NaN for a target
// too far below, and isFiniteVelocity is how a caller can tell. The launcher tests press B and
// count the objects named "cannonball" to see whether a copy was made or refused.
constexpr float kG = 9.81f;

// Without drag the flat speed stays constant, so a flat distance divided by it gives the flight
// time.
float horizontal(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

TEST(Ballistics, ThirtyDegreesTenUnitsOnLevelGround) {
    const Vec3 v = ballisticVelocity({0, 0, 0}, {10, 0, 0}, 30.0f, kG);
    EXPECT_NEAR(v.length(), std::sqrt(10.0f * kG / std::sin(60.0f * engine::kDeg2Rad)), 1e-4f);
    EXPECT_NEAR(v.length(), 10.64f, 0.01f);
    EXPECT_NEAR(v.y, std::tan(30.0f * engine::kDeg2Rad) * horizontal(v), 1e-4f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
}

// On level ground the free-flight parabola (no drag) passes through the target.
struct Reach {
    const char* name;
    Vec3 from;
    Vec3 to;
    float angle;
};

// Holds no state and only carries the Reach row, so both parameterised tests run over the same
// list.
class BallisticsLevel : public ::testing::TestWithParam<Reach> {};

// For Court the speed is about 8.24, of which 7.14 is flat, so 6 units take about 0.84 s. In that
// time the rise of 4.12 x 0.84 and the fall of 4.905 x 0.84 squared cancel at about 3.46, which
// brings the height back to 3.06.
TEST_P(BallisticsLevel, ParabolaPassesThroughTarget) {
    const Reach& c = GetParam();
    const Vec3 v = ballisticVelocity(c.from, c.to, c.angle, kG);
    ASSERT_TRUE(isFiniteVelocity(v));
    const Vec3 d = c.to - c.from;
    const float t = std::sqrt(d.x * d.x + d.z * d.z) / horizontal(v);
    EXPECT_NEAR(c.from.x + v.x * t, c.to.x, 1e-3f);
    EXPECT_NEAR(c.from.z + v.z * t, c.to.z, 1e-3f);
    EXPECT_NEAR(c.from.y + v.y * t - 0.5f * kG * t * t, c.to.y, 2e-3f);
}

// Each row must keep from.y equal to to.y, because the parabola check holds for level ground only.
// The height test adds its own differences to these rows.
INSTANTIATE_TEST_SUITE_P(Targets, BallisticsLevel,
                         ::testing::Values(Reach{"Court", {0, 3.06f, 0}, {0, 3.06f, 6}, 30},
                                           Reach{"Diagonal", {1, 0, -2}, {4, 0, 6}, 30},
                                           Reach{"Steep", {0, 2, 0}, {2, 2, -3}, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a height difference the speed follows the game's correction of the distance
// (dist + h / tan a), and the direction is the elevation angle toward the target.
TEST_P(BallisticsLevel, HeightCorrectionAndDirection) {
    const Reach& c = GetParam();
    // With these heights the corrected distance stays positive for each row, so the speed is a
    // real number. The tightest is Steep with -1: about 3.61 - 0.58 = 3.03.
    for (float h : {-1.0f, 0.5f, 2.0f}) {
        const Vec3 to = c.to + Vec3{0, h, 0};
        const Vec3 v = ballisticVelocity(c.from, to, c.angle, kG);
        const Vec3 d = to - c.from;
        const double a = c.angle * 0.017453292;
        const double dist = std::sqrt(d.x * d.x + d.z * d.z) + h / std::tan(a);
        EXPECT_NEAR(v.length(), std::sqrt(dist * kG / std::sin(2 * a)), 1e-3) << "h " << h;
        // The launch angle stays as asked whatever the height difference; only the speed makes up
        // for it.
        EXPECT_NEAR(std::atan2(v.y, horizontal(v)) * engine::kRad2Deg, c.angle, 1e-3f);
        EXPECT_NEAR(std::atan2(v.x, v.z), std::atan2(d.x, d.z), 1e-4f);
    }
}

// Two units up at 30 degrees add 2 / tan 30, about 3.46, to the distance, which raises the speed
// from about 10.64 to 12.35.
TEST(Ballistics, TargetAboveRaisesTheSpeed) {
    const float level = ballisticVelocity({0, 0, 0}, {10, 0, 0}, 30.0f, kG).length();
    const float above = ballisticVelocity({0, 0, 0}, {10, 2, 0}, 30.0f, kG).length();
    EXPECT_GT(above, level);
    EXPECT_NEAR(above,
                std::sqrt((10.0f + 2.0f / std::tan(30.0f * engine::kDeg2Rad)) * kG /
                          std::sin(60.0f * engine::kDeg2Rad)),
                1e-4f);
}

// There is no flat distance, so there is no heading to launch along. The result is exactly zero
// and not NaN, also when the target is the launch point itself (dy 0).
TEST(Ballistics, StraightAboveOrBelowGivesZero) {
    for (float dy : {5.0f, -5.0f, 0.0f}) {
        const Vec3 v = ballisticVelocity({1, 2, 3}, {1, 2 + dy, 3}, 30.0f, kG);
        EXPECT_EQ(v, Vec3{}) << "dy " << dy;
    }
}

TEST(Ballistics, FarBelowTheLaunchLineIsNaN) {
    // 6 below over 10 across: 10 - 6 / tan 30 < 0, so the speed is not a number.
    const Vec3 v = ballisticVelocity({0, 0, 0}, {10, -6, 0}, 30.0f, kG);
    // One NaN component is enough, so the test does not depend on which of them the bad speed
    // reaches.
    EXPECT_TRUE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
    EXPECT_FALSE(isFiniteVelocity(v));
}

TEST(Ballistics, FiniteVelocityCheck) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(isFiniteVelocity({1, -2, 3}));
    // A zero velocity counts as finite, so the straight-up result passes this check.
    EXPECT_TRUE(isFiniteVelocity({}));
    EXPECT_FALSE(isFiniteVelocity({nan, 0, 0}));
    EXPECT_FALSE(isFiniteVelocity({0, inf, 0}));
    EXPECT_FALSE(isFiniteVelocity({0, 0, -inf}));
}

struct BallisticTestLauncherTest : ::testing::Test {
    engine::Engine engine;
    engine::LogSink log;
    // Declared after `log` and so destroyed before it: the sink outlives the object that refers to
    // it.
    engine::ScopedLogSink scopedLog{log};
    engine::GameObject* target = nullptr;
    engine::GameObject* cannonball = nullptr;
    BallisticTestLauncher* launcher = nullptr;

    BallisticTestLauncherTest() {
        registerGameClassFields();
        engine::ClassFields::instance().resetAll();
        engine.addModule<engine::PhysicsModule>();
        auto& scene = engine.scene();
        target = &scene.createObject("target");
        cannonball = &scene.createObject("cannonball");
        // Far to the side of the launch path, which runs along z at x = 0.
        cannonball->transform().setPosition({50, 0, 0});
        auto& body = cannonball->addComponent<engine::Rigidbody>();
        body.setUseGravity(false);  // template and copies keep their velocity as set
        auto& l = scene.createObject("BallisticTestLauncher");
        l.transform().setPosition({0, 1, 0});
        // Turned on purpose, so a copy that took over the launcher's rotation would differ from
        // the identity the test expects.
        l.transform().setRotation(engine::Quat::angleAxis(40, {0, 1, 0}));
        launcher = &l.addComponent<BallisticTestLauncher>();
        launcher->myTarget = target;
        launcher->cannonball = cannonball;
    }
    // The template has the same name and is counted too, even under a hidden holder, so 1 means
    // nothing was launched.
    int copies() { return static_cast<int>(engine.scene().findAll("cannonball").size()); }
    // The release gets a frame of its own, so a second call is a new key press. Each call
    // therefore advances the engine by two frames.
    void pressB() {
        engine.input().queueKey("b", true);
        engine.advance(1.0f / 60);
        engine.input().queueKey("b", false);
        engine.advance(1.0f / 60);
    }
};

TEST_F(BallisticTestLauncherTest, KeyBLaunchesACopyThatDiesTenSecondsLater) {
    target->transform().setPosition({0, 1, 10});
    pressB();
    ASSERT_EQ(copies(), 2);
    // Index 0 is the template and index 1 the copy; the size assertion above keeps this access in
    // range.
    engine::GameObject* copy = engine.scene().findAll("cannonball")[1];
    EXPECT_EQ(copy->transform().rotation(), engine::Quat::identity());
    auto* body = copy->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const Vec3 expected = ballisticVelocity({0, 1, 0}, {0, 1, 10}, 30.0f, kG);
    EXPECT_NEAR(body->velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(body->velocity().y, expected.y, 1e-4f);
    EXPECT_NEAR(body->velocity().z, expected.z, 1e-4f);
    // The velocity must go to the copy alone, or the template would fly off as well.
    EXPECT_EQ(cannonball->getComponent<engine::Rigidbody>()->velocity(), Vec3{});

    // The key frames plus 9.5 s stay under ten seconds, and one second more passes them.
    engine.runFor(9.5);
    EXPECT_EQ(copies(), 2);
    engine.runFor(1.0);
    EXPECT_EQ(copies(), 1);
}

TEST_F(BallisticTestLauncherTest, UnreachableTargetIsRefusedWithALogLine) {
    // The launcher is at height 1, so the target is 7 below over 10 across: 10 - 7 / tan 30 is
    // about -2.1, which has no real root.
    target->transform().setPosition({0, -6, 10});
    ASSERT_FALSE(isFiniteVelocity(launcher->BallisticVel(*target, launcher->shootAngle)));
    pressB();
    EXPECT_EQ(copies(), 1);
    EXPECT_TRUE(log.contains("launch refused"));
    EXPECT_EQ(cannonball->getComponent<engine::Rigidbody>()->velocity(), Vec3{});
}

TEST_F(BallisticTestLauncherTest, ASolidTemplateUnderAHiddenHolderGivesSolidCopiesOfTheirOwn) {
    // As the match places it: the template sits hidden, with a collider beside its body.
    engine::GameObject& holder = engine.scene().createObject("holder");
    holder.setActive(false);
    cannonball->setParent(&holder, true);
    cannonball->addComponent<engine::SphereCollider>().setRadius(0.1f);
    target->transform().setPosition({0, 1, 10});
    pressB();
    pressB();
    engine.runFor(0.5);  // physics steps with both copies in the world
    const auto all = engine.scene().findAll("cannonball");
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 1; i < all.size(); ++i) {
        // The copies must not end up under the hidden holder, or they would be inactive like the
        // template.
        EXPECT_TRUE(all[i]->activeInHierarchy()) << i;
        const auto* shape = all[i]->getComponent<engine::SphereCollider>();
        ASSERT_NE(shape, nullptr);
        // Each copy needs a physics shape of its own, separate from the template's and from the
        // other copy's.
        EXPECT_NE(shape->shapeId(), cannonball->getComponent<engine::SphereCollider>()->shapeId());
        EXPECT_GT(all[i]->transform().position().z, 1.0f) << i;  // on its way
    }
    EXPECT_NE(all[1]->getComponent<engine::SphereCollider>()->shapeId(),
              all[2]->getComponent<engine::SphereCollider>()->shapeId());
}

TEST_F(BallisticTestLauncherTest, NothingWithoutTheKey) {
    // The target is within reach, so the missing key press is the only reason nothing is launched.
    target->transform().setPosition({0, 1, 10});
    engine.runFor(0.5);
    EXPECT_EQ(copies(), 1);
}

}  // namespace
}  // namespace velmora
