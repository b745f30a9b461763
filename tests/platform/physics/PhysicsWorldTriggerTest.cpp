// Trigger volumes of the physics world: enter and exit exactly once per overlap, along
// the swept path (a fast body crossing a 1 cm volume in one step), teleports, kinematic
// hit zones, shapes that go away while inside, and the order of events in a step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace velmora::engine {
namespace {

constexpr float kDt = 0.02f;

// One event with the step it came out of.
struct Seen {
    int step = 0;
    TriggerEvent event;
};

class PhysicsTriggers : public testing::Test {
protected:
    ShapeId addStaticBox(Vec3 centre, Vec3 half, bool trigger, Quat rotation = {}) {
        ShapeDef def;
        def.position = centre;
        def.rotation = rotation;
        def.halfExtents = half;
        def.isTrigger = trigger;
        def.userData = 1000 + nextUserData_++;
        return world.createShape(def);
    }
    // A body with one shape (sphere unless said otherwise), gravity off.
    BodyId addBall(Vec3 at, Vec3 velocity, ShapeType type = ShapeType::Sphere,
                   bool trigger = false) {
        BodyDef def;
        def.position = at;
        def.velocity = velocity;
        def.useGravity = false;
        const BodyId body = world.createBody(def);
        ShapeDef shape;
        shape.type = type;
        shape.radius = 0.05f;
        shape.height = 0.3f;
        shape.isTrigger = trigger;
        shape.userData = 7;
        ballShape = world.createShape(shape, body);
        return body;
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) {
            world.step(kDt);
            ++stepIndex_;
            for (const TriggerEvent& e : world.triggerEvents()) seen.push_back({stepIndex_, e});
        }
    }
    std::vector<TriggerEventKind> kinds() const {
        std::vector<TriggerEventKind> out;
        for (const Seen& s : seen) out.push_back(s.event.kind);
        return out;
    }

    PhysicsWorld world;
    ShapeId ballShape{};
    std::vector<Seen> seen;

private:
    int stepIndex_ = 0;
    std::uint64_t nextUserData_ = 0;
};

using K = TriggerEventKind;

TEST_F(PhysicsTriggers, SlowCrossingEntersOnceAndExitsOnceAtTheRightTimes) {
    const ShapeId zone = addStaticBox({0, 0, 0}, {0.25f, 0.25f, 0.25f}, true);
    addBall({-1, 0, 0}, {1, 0, 0});
    run(100);
    ASSERT_EQ(kinds(), (std::vector<K>{K::Enter, K::Exit}));
    for (const Seen& s : seen) {
        EXPECT_EQ(s.event.trigger, zone);
        EXPECT_EQ(s.event.other, ballShape);
        EXPECT_EQ(s.event.triggerUserData, 1000u);
        EXPECT_EQ(s.event.otherUserData, 7u);
    }
    // The ball's front reaches x = -0.25 after 0.7 m; its back leaves x = 0.25 after 1.3 m.
    const auto when = [](const Seen& s) {
        return (static_cast<float>(s.step - 1) + s.event.time) * kDt;
    };
    EXPECT_NEAR(when(seen[0]), 0.7f, 1e-4f);
    EXPECT_NEAR(when(seen[1]), 1.3f, 1e-4f);
}

// A shape's move is swept in the pose it started the step in; turning comes after. A long
// bar spun a quarter turn within one step still meets, at the step's start, a volume at the
// tip of its arm, though where it ends up its bounds fall far short of it.
TEST_F(PhysicsTriggers, ShapeTurnedInTheStepIsSweptAsItStarted) {
    const ShapeId zone = addStaticBox({0.9f, 0, 0}, {0.05f, 0.05f, 0.05f}, true);
    BodyDef body;
    body.velocity = {0, 0, 0.5f};
    body.angularVelocity = {0, 0, 1.5707964f / kDt};  // a quarter turn about z per step
    body.useGravity = false;
    body.angularDrag = 0.0f;
    const BodyId bar = world.createBody(body);
    ShapeDef def;
    def.halfExtents = {1.0f, 0.02f, 0.02f};
    const ShapeId barShape = world.createShape(def, bar);
    run(1);
    ASSERT_EQ(kinds(), (std::vector<K>{K::Enter}));
    EXPECT_EQ(seen[0].event.trigger, zone);
    EXPECT_EQ(seen[0].event.other, barShape);
    EXPECT_EQ(seen[0].event.time, 0.0f);
    // Turned: the arm points along y now, so the next step starts clear of the volume.
    EXPECT_LT(world.shapeGeometry(barShape).bounds().max.x, 0.1f);
    run(1);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Enter, K::Exit}));
}

TEST_F(PhysicsTriggers, StayingInsideGivesNoRepeatEvents) {
    addStaticBox({0, 0, 0}, {2, 2, 2}, true);
    addBall({0, 0, 0}, {0.5f, 0.3f, 0});
    run(1);
    ASSERT_EQ(kinds(), std::vector<K>{K::Enter});
    EXPECT_EQ(seen[0].event.time, 0.0f);
    run(100);  // wanders 1 m, still inside
    EXPECT_EQ(seen.size(), 1u);
}

struct FastCase {
    std::string name;
    ShapeType shape;
    float speed;  // m/s, straight down onto the volume
    Quat tilt;    // of the 1 cm volume
};

class FastCrossing : public PhysicsTriggers, public testing::WithParamInterface<FastCase> {};

// Start 1 m above a 1 cm thick volume: one step carries the body through it.
TEST_P(FastCrossing, OneStepThroughAThinVolumeGivesEnterThenExit) {
    const FastCase& c = GetParam();
    const ShapeId zone = addStaticBox({0, 0, 0}, {1, 0.005f, 1}, true, c.tilt);
    addBall({0.1f, 1, 0}, {0, -c.speed, 0}, c.shape);
    run(1);
    ASSERT_EQ(kinds(), (std::vector<K>{K::Enter, K::Exit}));
    EXPECT_EQ(seen[0].event.trigger, zone);
    EXPECT_LT(seen[0].event.time, seen[1].event.time);
    run(5);
    EXPECT_EQ(seen.size(), 2u);  // gone for good
}

INSTANTIATE_TEST_SUITE_P(Physics, FastCrossing,
                         testing::Values(FastCase{"Sphere200", ShapeType::Sphere, 200, {}},
                                         FastCase{"Sphere60", ShapeType::Sphere, 60, {}},
                                         FastCase{"Capsule200", ShapeType::Capsule, 200, {}},
                                         FastCase{"SphereTiltedVolume", ShapeType::Sphere, 200,
                                                  Quat::angleAxis(30, {1, 0, 1})},
                                         FastCase{"BoxBody", ShapeType::Box, 200, {}}),
                         [](const testing::TestParamInfo<FastCase>& i) { return i.param.name; });

TEST_F(PhysicsTriggers, OneStepAcrossTwoVolumesReportsThemInPathOrder) {
    const ShapeId far = addStaticBox({0, -1, 0}, {1, 0.005f, 1}, true);
    const ShapeId near = addStaticBox({0, 0, 0}, {1, 0.005f, 1}, true);
    addBall({0, 1, 0}, {0, -150, 0});
    run(1);
    ASSERT_EQ(kinds(), (std::vector<K>{K::Enter, K::Exit, K::Enter, K::Exit}));
    EXPECT_EQ(seen[0].event.trigger, near);
    EXPECT_EQ(seen[1].event.trigger, near);
    EXPECT_EQ(seen[2].event.trigger, far);
    EXPECT_EQ(seen[3].event.trigger, far);
}

TEST_F(PhysicsTriggers, SimultaneousEventsAreOrderedByHandle) {
    const ShapeId first = addStaticBox({0, 0, 0}, {1, 1, 1}, true);
    const ShapeId second = addStaticBox({0, 0, 0}, {1, 1, 1}, true);
    addBall({0, 0, 0}, {});
    run(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].event.trigger, first);
    EXPECT_EQ(seen[1].event.trigger, second);
}

TEST_F(PhysicsTriggers, TeleportIsNotASweep) {
    const ShapeId between = addStaticBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    const ShapeId target = addStaticBox({5, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    const BodyId ball = addBall({-5, 0, 0}, {});
    run(1);
    EXPECT_TRUE(seen.empty());
    world.setPosition(ball, {5, 0, 0});
    run(1);
    ASSERT_EQ(kinds(), std::vector<K>{K::Enter});
    EXPECT_EQ(seen[0].event.trigger, target);
    world.setPosition(ball, {-5, 0, 0});
    run(1);
    ASSERT_EQ(kinds(), (std::vector<K>{K::Enter, K::Exit}));
    EXPECT_EQ(seen[1].event.trigger, target);
    for (const Seen& s : seen) EXPECT_NE(s.event.trigger, between);
}

struct LandingCase {
    std::string name;
    float floorBounciness;
    std::vector<TriggerEventKind> expected;
};

class LandingVolume : public PhysicsTriggers, public testing::WithParamInterface<LandingCase> {};

// A 2 cm landing volume lying on a solid floor; the shuttle (r = 5 cm) falls onto it.
TEST_P(LandingVolume, EachHopOutOfTheVolumeIsOneExitAndOneEnter) {
    ShapeDef floor;
    floor.position = {0, -0.5f, 0};
    floor.halfExtents = {5, 0.5f, 5};
    floor.bounciness = GetParam().floorBounciness;
    world.createShape(floor);
    const ShapeId landing = addStaticBox({0, 0.01f, 0}, {1, 0.01f, 1}, true);
    const BodyId ball = addBall({0, 1, 0}, {0, -3, 0});
    world.setUseGravity(ball, true);
    run(150);  // falls, bounces, rests
    EXPECT_EQ(kinds(), GetParam().expected);
    for (const Seen& s : seen) EXPECT_EQ(s.event.trigger, landing);
    EXPECT_NEAR(world.position(ball).y, 0.05f + PhysicsWorld::kContactSkin, 1e-4f);
    EXPECT_NEAR(world.velocity(ball).y, 0.0f, 1e-4f);
}

// Bounciness 0.5 against the ball's 0: a 5.4 m/s impact bounces at 1.35 m/s (9 cm up);
// the next impact bounces 0.34 m/s, below a centimetre: still inside.
INSTANTIATE_TEST_SUITE_P(Physics, LandingVolume,
                         testing::Values(LandingCase{"NoBounce", 0.0f, {K::Enter}},
                                         LandingCase{
                                             "OneHop", 0.5f, {K::Enter, K::Exit, K::Enter}}),
                         [](const testing::TestParamInfo<LandingCase>& i) { return i.param.name; });

TEST_F(PhysicsTriggers, KinematicHitZoneMovedOntoAndOffAShuttle) {
    addBall({0, 1, 0}, {});
    BodyDef strikerDef;
    strikerDef.isKinematic = true;
    strikerDef.position = {3, 1, 0};
    const BodyId striker = world.createBody(strikerDef);
    ShapeDef zoneDef;
    zoneDef.type = ShapeType::Sphere;
    zoneDef.radius = 0.5f;
    zoneDef.isTrigger = true;
    const ShapeId zone = world.createShape(zoneDef, striker);
    run(2);
    EXPECT_TRUE(seen.empty());
    world.setPosition(striker, {0.3f, 1, 0});
    run(3);
    ASSERT_EQ(kinds(), std::vector<K>{K::Enter});
    EXPECT_EQ(seen[0].event.trigger, zone);
    EXPECT_EQ(seen[0].event.other, ballShape);
    world.setPosition(striker, {3, 1, 0});
    run(1);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Enter, K::Exit}));
}

TEST_F(PhysicsTriggers, FastShuttleThroughAKinematicHitZone) {
    BodyDef strikerDef;
    strikerDef.isKinematic = true;
    const BodyId striker = world.createBody(strikerDef);
    ShapeDef zoneDef;
    zoneDef.type = ShapeType::Capsule;
    zoneDef.radius = 0.1f;
    zoneDef.height = 1.0f;
    zoneDef.isTrigger = true;
    world.createShape(zoneDef, striker);
    addBall({-0.4f, 0.2f, 0}, {30, 0, 0});  // 0.6 m in a step, zone is 0.2 m wide
    run(1);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Enter, K::Exit}));
}

TEST_F(PhysicsTriggers, TriggerOnAMovingBodyMeetsAStaticSolid) {
    const ShapeId wall = addStaticBox({0, 0, 0}, {0.005f, 1, 1}, false);
    addBall({-1, 0, 0}, {100, 0, 0}, ShapeType::Sphere, /*trigger=*/true);
    run(1);
    ASSERT_EQ(kinds(), (std::vector<K>{K::Enter, K::Exit}));  // a trigger never blocks
    EXPECT_EQ(seen[0].event.trigger, ballShape);
    EXPECT_EQ(seen[0].event.other, wall);
}

TEST_F(PhysicsTriggers, StaticShapesNeverReportToEachOther) {
    addStaticBox({0, 0, 0}, {1, 1, 1}, true);
    addStaticBox({0.5f, 0, 0}, {1, 1, 1}, false);
    addStaticBox({0, 0.5f, 0}, {1, 1, 1}, true);
    run(3);
    EXPECT_TRUE(seen.empty());
}

struct GoneCase {
    std::string name;
    // Makes the ball's shape (or the zone) stop existing for physics.
    void (*remove)(PhysicsWorld&, BodyId ball, ShapeId ballShape, ShapeId zone);
};

class GoneWhileInside : public PhysicsTriggers, public testing::WithParamInterface<GoneCase> {};

// Chosen behaviour: going away ends the overlap with an Exit in the next step, carrying
// the userData of both shapes (the removed handle may already be invalid).
TEST_P(GoneWhileInside, PartnerGetsOneExit) {
    const ShapeId zone = addStaticBox({0, 0, 0}, {1, 1, 1}, true);
    const BodyId ball = addBall({0, 0, 0}, {});
    run(1);
    ASSERT_EQ(kinds(), std::vector<K>{K::Enter});
    GetParam().remove(world, ball, ballShape, zone);
    run(3);
    ASSERT_EQ(kinds(), (std::vector<K>{K::Enter, K::Exit}));
    EXPECT_EQ(seen[1].step, 2);
    EXPECT_EQ(seen[1].event.trigger, zone);
    EXPECT_EQ(seen[1].event.other, ballShape);
    EXPECT_EQ(seen[1].event.triggerUserData, 1000u);
    EXPECT_EQ(seen[1].event.otherUserData, 7u);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, GoneWhileInside,
    testing::Values(GoneCase{"ShapeDestroyed", [](PhysicsWorld& w, BodyId, ShapeId s,
                                                  ShapeId) { w.destroyShape(s); }},
                    GoneCase{"BodyDestroyed",
                             [](PhysicsWorld& w, BodyId b, ShapeId, ShapeId) { w.destroyBody(b); }},
                    GoneCase{"ShapeDisabled", [](PhysicsWorld& w, BodyId, ShapeId s,
                                                 ShapeId) { w.setShapeEnabled(s, false); }},
                    GoneCase{"BodyDisabled", [](PhysicsWorld& w, BodyId b, ShapeId,
                                                ShapeId) { w.setBodyEnabled(b, false); }},
                    GoneCase{"ZoneDestroyed", [](PhysicsWorld& w, BodyId, ShapeId,
                                                 ShapeId z) { w.destroyShape(z); }},
                    GoneCase{"ZoneDisabled", [](PhysicsWorld& w, BodyId, ShapeId,
                                                ShapeId z) { w.setShapeEnabled(z, false); }},
                    GoneCase{"ZoneNoLongerATrigger", [](PhysicsWorld& w, BodyId, ShapeId,
                                                        ShapeId z) { w.setTrigger(z, false); }}),
    [](const testing::TestParamInfo<GoneCase>& i) { return i.param.name; });

// A held ball resting inside a zone, neither of them moving in the steps, stays inside with no
// more events however long it rests; once code places or resizes one of them, the overlap
// is looked at again where they now are.
struct RestingCase {
    const char* name;
    void (*change)(PhysicsWorld&, BodyId ball, ShapeId zone);
    bool stillInside;
};

class RestingInside : public PhysicsTriggers, public testing::WithParamInterface<RestingCase> {};

TEST_P(RestingInside, IsLookedAtAgainOnlyAsItWasChanged) {
    const RestingCase& c = GetParam();
    const ShapeId zone = addStaticBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    // In a corner, where a turn or a short move takes it out while the boxes still meet.
    const BodyId ball = addBall({0.45f, 0.45f, 0}, {});
    world.setKinematic(ball, true);  // held, as a shuttle on a striker's racket
    run(5);
    ASSERT_EQ(kinds(), (std::vector<K>{K::Enter}));
    c.change(world, ball, zone);
    run(3);
    EXPECT_EQ(kinds(),
              c.stillInside ? (std::vector<K>{K::Enter}) : (std::vector<K>{K::Enter, K::Exit}))
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RestingInside,
    testing::Values(
        RestingCase{"Untouched", [](PhysicsWorld&, BodyId, ShapeId) {}, true},
        RestingCase{"BallPlacedOut",
                    [](PhysicsWorld& w, BodyId b, ShapeId) {
                        w.setPosition(b, {2, 0, 0});
                    },
                    false},
        RestingCase{"BallPlacedElsewhereInside",
                    [](PhysicsWorld& w, BodyId b, ShapeId) {
                        w.setPosition(b, {-0.3f, 0, 0});
                    },
                    true},
        RestingCase{"ZonePlacedAway",
                    [](PhysicsWorld& w, BodyId, ShapeId z) {
                        w.setShapeTransform(z, {0, 3, 0}, {});
                    },
                    false},
        RestingCase{"BallPlacedPastTheCorner",
                    [](PhysicsWorld& w, BodyId b, ShapeId) {
                        w.setPosition(b, {0.54f, 0.54f, 0});
                    },
                    false},
        RestingCase{"ZoneTurnedAwayFromIt",
                    [](PhysicsWorld& w, BodyId, ShapeId z) {
                        w.setShapeTransform(z, {0, 0, 0}, Quat::angleAxis(45.0f, Vec3::forward()));
                    },
                    false},
        RestingCase{"ZoneShrunk",
                    [](PhysicsWorld& w, BodyId, ShapeId z) {
                        ShapeDef def = w.shapeDef(z);
                        def.halfExtents = {0.1f, 0.1f, 0.1f};
                        w.setShapeDef(z, def);
                    },
                    false}),
    [](const testing::TestParamInfo<RestingCase>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTriggers, ReEnabledShapeEntersAgain) {
    addStaticBox({0, 0, 0}, {1, 1, 1}, true);
    addBall({0, 0, 0}, {});
    run(1);
    world.setShapeEnabled(ballShape, false);
    run(1);
    world.setShapeEnabled(ballShape, true);
    run(1);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Enter, K::Exit, K::Enter}));
}

}  // namespace
}  // namespace velmora::engine
