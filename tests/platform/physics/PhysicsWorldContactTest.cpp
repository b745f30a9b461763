// Solid contact in the physics world: a fast shuttle never passes through a thin floor or
// net, restitution and friction, no sinking, what blocks what, and contact events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace velmora::engine {
namespace {

// Fifty steps make one second, and a shape at 30 m/s covers 0.6 m in each.
constexpr float kDt = 0.02f;
// The gap at which a stopped shape stays off a surface; expected rest positions add it to the
// shape's own reach.
constexpr float kSkin = PhysicsWorld::kContactSkin;

// Each test gets a fresh world. ballShape holds only the shape of the latest addBall call, so a
// test with several balls has to tell them apart by body.
class PhysicsContacts : public testing::Test {
protected:
    // No body is passed to createShape, which makes the box a static. The centre is not the top: a
    // floor whose top is at y = 0 needs its centre at minus half.y.
    ShapeId addStaticBox(Vec3 centre, Vec3 half, float bounciness = 0.0f, float friction = 0.6f) {
        ShapeDef def;
        def.position = centre;
        def.halfExtents = half;
        def.bounciness = bounciness;
        def.friction = friction;
        return world.createShape(def);
    }
    // Sizes for all three shape types are filled in, so a case only has to switch the type. The
    // height of 0.2 takes in the capsule's round ends, which is why its lowest point lies 0.1
    // below the centre.
    BodyId addBall(Vec3 at, Vec3 velocity, ShapeType type = ShapeType::Sphere,
                   float bounciness = 0.0f, float friction = 0.6f) {
        BodyDef def;
        def.position = at;
        def.velocity = velocity;
        const BodyId body = world.createBody(def);
        ShapeDef shape;
        shape.type = type;
        shape.radius = 0.04f;
        shape.height = 0.2f;
        shape.halfExtents = {0.04f, 0.04f, 0.04f};
        shape.bounciness = bounciness;
        shape.friction = friction;
        ballShape = world.createShape(shape, body);
        return body;
    }
    PhysicsWorld world;
    ShapeId ballShape{};
};

// The name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct TunnelCase {
    std::string name;
    ShapeType shape;
    Vec3 velocity;
};

class NoTunnelling : public PhysicsContacts, public testing::WithParamInterface<TunnelCase> {};

// A 1 cm floor; the shuttle starts just above it, so one step would carry it far below.
TEST_P(NoTunnelling, ThinFloorStopsTheShuttleAtAnySpeed) {
    const TunnelCase& c = GetParam();
    // The floor spans y from -0.01 to 0. It is 100 m to each side because a ball with 30 m/s
    // sideways can travel up to 30 m in the 50 steps and must not run off the edge.
    addStaticBox({0, -0.005f, 0}, {100, 0.005f, 100});
    const BodyId ball = addBall({0, 0.3f, 0}, c.velocity, c.shape);
    // The lowest point of the shape: 0.04 below the centre for the sphere and box, 0.1 for
    // the upright capsule.
    const float reach = c.shape == ShapeType::Capsule ? 0.1f : 0.04f;
    for (int i = 0; i < 50; ++i) {
        world.step(kDt);
        // Checked after each step, since a shape that dipped through and was pushed back would
        // pass a check made only at the end.
        ASSERT_GE(world.position(ball).y - reach, -1e-5f) << "step " << i;
    }
    EXPECT_NEAR(world.position(ball).y, reach + kSkin, 1e-4f);  // resting on top, restitution 0
}

// At 200 m/s a step covers 4 m, from y = 0.3 to about -3.7, so the end pose alone would not touch
// the 1 cm floor.
INSTANTIATE_TEST_SUITE_P(
    Physics, NoTunnelling,
    testing::Values(TunnelCase{"SphereDown30", ShapeType::Sphere, {0, -30, 0}},
                    TunnelCase{"SphereDown200", ShapeType::Sphere, {0, -200, 0}},
                    TunnelCase{"SphereSteep", ShapeType::Sphere, {25, -30, 10}},
                    TunnelCase{"SphereShallow", ShapeType::Sphere, {30, -3, 0}},
                    TunnelCase{"CapsuleDown200", ShapeType::Capsule, {0, -200, 0}},
                    TunnelCase{"CapsuleSteep", ShapeType::Capsule, {-20, -30, 5}},
                    TunnelCase{"BoxDown200", ShapeType::Box, {0, -200, 0}}),
    [](const testing::TestParamInfo<TunnelCase>& i) { return i.param.name; });

TEST_F(PhysicsContacts, NetStopsAFastShuttleOnItsSide) {
    // The floor's top is at y = 0. The net below hangs from y = 0.75 to 1.55, so the ball at 1.2
    // meets its face, and unhindered would go from z = -0.3 to 0.3 in one step, clear of the net
    // at both ends.
    addStaticBox({0, -0.5f, 0}, {10, 0.5f, 10});                // floor
    addStaticBox({0, 1.15f, 0}, {3, 0.4f, 0.01f});              // net, 2 cm thick
    const BodyId ball = addBall({0, 1.2f, -0.3f}, {0, 0, 30});  // 0.6 m in a step
    for (int i = 0; i < 100; ++i) {
        world.step(kDt);
        ASSERT_LE(world.position(ball).z, -0.01f - 0.04f + 1e-5f) << "step " << i;
    }
    // It dropped down the net onto the floor and stayed there.
    EXPECT_NEAR(world.position(ball).y, 0.04f + kSkin, 1e-3f);
    EXPECT_NEAR(world.velocity(ball).z, 0.0f, 1e-4f);
}

// reboundSpeed is the upward speed after the hit. For MeanOfBoth it is (1 + 0) / 2 * 10 = 5; the
// 0.5 m/s case expects 0 although its mean is 1, because so slow a hit does not bounce.
struct BounceCase {
    std::string name;
    float ballBounciness;
    float floorBounciness;
    float impactSpeed;
    float reboundSpeed;
};

class Restitution : public PhysicsContacts, public testing::WithParamInterface<BounceCase> {};

// No gravity: the ball moves straight down onto the floor and leaves at the rebound speed.
TEST_P(Restitution, ReboundIsMeanBouncinessTimesImpactSpeed) {
    const BounceCase& c = GetParam();
    // With gravity on, a step would change the speed by about 0.2 m/s, far more than the 1e-4
    // tolerance.
    world.setGravity({});
    addStaticBox({0, -0.5f, 0}, {5, 0.5f, 5}, c.floorBounciness);
    // The gap under the ball is half a step's travel, 0.1 m at 10 m/s, so the hit falls in the
    // middle of the single step.
    const BodyId ball = addBall({0, 0.04f + c.impactSpeed * kDt * 0.5f, 0}, {0, -c.impactSpeed, 0},
                                ShapeType::Sphere, c.ballBounciness);
    world.step(kDt);
    EXPECT_NEAR(world.velocity(ball).y, c.reboundSpeed, 1e-4f);
    EXPECT_GE(world.position(ball).y, 0.04f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Restitution,
                         testing::Values(BounceCase{"None", 0.0f, 0.0f, 10.0f, 0.0f},
                                         BounceCase{"MeanOfBoth", 1.0f, 0.0f, 10.0f, 5.0f},
                                         BounceCase{"Lively", 0.8f, 0.8f, 10.0f, 8.0f},
                                         BounceCase{"BelowThresholdDoesNotBounce", 1.0f, 1.0f, 0.5f,
                                                    0.0f}),
                         [](const testing::TestParamInfo<BounceCase>& i) { return i.param.name; });

// Half expects 8 - 0.5 * 9.81 = 3.095 m/s. With friction 1 the ball stops after about 0.82 s, and
// friction must then hold it at 0 rather than drive it backwards.
struct SlideCase {
    std::string name;
    float friction;  // both shapes
    float speedAfterOneSecond;
};

class Friction : public PhysicsContacts, public testing::WithParamInterface<SlideCase> {};

TEST_P(Friction, SlidingShuttleLosesMuGPerSecond) {
    const SlideCase& c = GetParam();
    addStaticBox({0, -0.5f, 0}, {50, 0.5f, 50}, 0.0f, c.friction);
    // Starting at the rest height avoids a landing, whose impact could add friction of its own and
    // spoil the expected speed.
    const BodyId ball =
        addBall({0, 0.04f + kSkin, 0}, {8, 0, 0}, ShapeType::Sphere, 0.0f, c.friction);
    for (int i = 0; i < 50; ++i) world.step(kDt);
    EXPECT_NEAR(world.velocity(ball).x, c.speedAfterOneSecond, 0.05f);
    EXPECT_NEAR(world.position(ball).y, 0.04f + kSkin, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Friction,
                         testing::Values(SlideCase{"Frictionless", 0.0f, 8.0f},
                                         SlideCase{"Half", 0.5f, 8.0f - 0.5f * 9.81f},
                                         SlideCase{"GripStops", 1.0f, 0.0f}),
                         [](const testing::TestParamInfo<SlideCase>& i) { return i.param.name; });

TEST_F(PhysicsContacts, RestingShuttleDoesNotSinkOrCreep) {
    addStaticBox({0, -0.5f, 0}, {5, 0.5f, 5});
    const BodyId ball = addBall({0, 0.5f, 0}, {});
    // Ten seconds, nearly all of them at rest, let a tiny error add up: sinking by a tenth of a
    // micrometre a step would already exceed the tolerance.
    for (int i = 0; i < 500; ++i) world.step(kDt);
    EXPECT_NEAR(world.position(ball).y, 0.04f + kSkin, 1e-5f);
    EXPECT_NEAR(world.position(ball).x, 0.0f, 1e-6f);
    EXPECT_NEAR(world.velocity(ball).y, 0.0f, 1e-5f);
}

TEST_F(PhysicsContacts, ShuttlePlacedInsideTheFloorIsPushedOut) {
    addStaticBox({0, -0.5f, 0}, {5, 0.5f, 5});
    // The centre starts 2 cm below the floor's top and moves deeper, so there is no surface ahead
    // to hit; a single step has to lift the ball out and take away its downward speed.
    const BodyId ball = addBall({0, -0.02f, 0}, {0, -5, 0});
    world.step(kDt);
    EXPECT_GE(world.position(ball).y, 0.04f - 1e-5f);
    EXPECT_GE(world.velocity(ball).y, 0.0f);
}

// Four lanes lie 5 m apart in y, and the slabs reach only 1 m up and down, so no lane disturbs
// another. Each ball would go from x = -1 to 1 in the one step.
TEST_F(PhysicsContacts, WhatBlocksAndWhatDoesNot) {
    world.setGravity({});
    // A kinematic solid and a sleeping body block; a trigger and an awake dynamic body do not.
    BodyDef wallDef;
    wallDef.isKinematic = true;
    wallDef.position = {0, 0, 0};
    const BodyId wall = world.createBody(wallDef);
    ShapeDef slab;
    slab.halfExtents = {0.01f, 1, 1};
    world.createShape(slab, wall);
    const BodyId blocked = addBall({-1, 0, 0}, {100, 0, 0});

    BodyDef sleeperDef;
    sleeperDef.position = {0, 5, 0};
    const BodyId sleeper = world.createBody(sleeperDef);
    world.createShape(slab, sleeper);
    // Being asleep is what sets this slab apart from the mover's: both are dynamic and stand
    // still, and gravity is off.
    world.sleep(sleeper);
    const BodyId blockedBySleeper = addBall({-1, 5, 0}, {100, 0, 0});

    BodyDef moverDef;
    moverDef.position = {0, 10, 0};
    moverDef.useGravity = false;
    const BodyId mover = world.createBody(moverDef);  // awake, dynamic, standing still
    world.createShape(slab, mover);
    const BodyId passes = addBall({-1, 10, 0}, {100, 0, 0});

    ShapeDef ghost = slab;
    ghost.isTrigger = true;
    ghost.position = {0, 15, 0};
    world.createShape(ghost);
    const BodyId passesTrigger = addBall({-1, 15, 0}, {100, 0, 0});

    world.step(kDt);
    EXPECT_NEAR(world.position(blocked).x, -0.01f - 0.04f - kSkin, 1e-4f);
    EXPECT_NEAR(world.position(blockedBySleeper).x, -0.01f - 0.04f - kSkin, 1e-4f);
    // Reaching the full 1.0 shows that the ball was not even slowed on its way through.
    EXPECT_NEAR(world.position(passes).x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.position(passesTrigger).x, 1.0f, 1e-4f);
}

TEST_F(PhysicsContacts, ContactBeginsOnceAndEndsWhenTheShuttleLeaves) {
    const ShapeId floor = addStaticBox({0, -0.5f, 0}, {5, 0.5f, 5});
    const BodyId ball = addBall({0, 0.3f, 0}, {0, -5, 0});
    std::vector<ContactEvent> events;
    for (int i = 0; i < 60; ++i) {
        world.step(kDt);
        // The world's list covers only the latest step, so it has to be gathered after each one.
        events.insert(events.end(), world.contactEvents().begin(), world.contactEvents().end());
    }
    // One event in 60 steps means that resting a skin's width above the floor counts as lasting
    // contact, with no End and no second Begin.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactEventKind::Begin);
    EXPECT_EQ(events[0].shape, ballShape);
    EXPECT_EQ(events[0].other, floor);
    // The normal points from the floor towards the ball, and the point lies on the floor's
    // surface, not at the ball's centre.
    EXPECT_NEAR(events[0].normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(events[0].point.y, 0.0f, 1e-5f);
    // The speed is positive for a downward hit, and above the initial 5 because gravity adds to it
    // during the fall, giving about 5.5.
    EXPECT_GT(events[0].speed, 5.0f);
    // At 4 m/s upwards the ball rises almost 8 cm in the next step, enough to end the contact at
    // once.
    world.setVelocity(ball, {0, 4, 0});
    world.step(kDt);
    ASSERT_EQ(world.contactEvents().size(), 1u);
    EXPECT_EQ(world.contactEvents()[0].kind, ContactEventKind::End);
}

}  // namespace
}  // namespace velmora::engine
