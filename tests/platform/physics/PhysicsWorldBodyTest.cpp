// Rigid bodies of the physics world: integration under gravity and drag, the force
// modes, kinematic bodies, sleep and wake, spin, handle errors and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Assert.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace velmora::engine {
namespace {

constexpr float kDt = 0.02f;

struct FallCase {
    std::string name;
    float drag;
    Vec3 startVelocity;
    int steps;
};

class FreeFall : public testing::TestWithParam<FallCase> {};

// The world must integrate exactly as v += g dt; v *= 1 / (1 + dt drag); x += v dt.
TEST_P(FreeFall, MatchesSemiImplicitEuler) {
    const FallCase& c = GetParam();
    PhysicsWorld world;
    BodyDef def;
    def.position = {1, 100, -2};
    def.velocity = c.startVelocity;
    def.drag = c.drag;
    const BodyId body = world.createBody(def);
    Vec3 x = def.position;
    Vec3 v = def.velocity;
    for (int i = 0; i < c.steps; ++i) {
        world.step(kDt);
        v += Vec3{0, -9.81f, 0} * kDt;
        v *= 1.0f / (1.0f + kDt * c.drag);
        x += v * kDt;
    }
    EXPECT_NEAR(world.position(body).x, x.x, 1e-4f);
    EXPECT_NEAR(world.position(body).y, x.y, 1e-4f);
    EXPECT_NEAR(world.position(body).z, x.z, 1e-4f);
    EXPECT_NEAR(world.velocity(body).y, v.y, 1e-4f);
    if (c.drag == 0.0f) {
        // Closed form of the same scheme: y_n = y0 + v0 n dt - g dt^2 n (n + 1) / 2.
        const float n = static_cast<float>(c.steps);
        const float y = 100.0f + c.startVelocity.y * n * kDt - 9.81f * kDt * kDt * n * (n + 1) / 2;
        EXPECT_NEAR(world.position(body).y, y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, FreeFall,
                         testing::Values(FallCase{"FromRest", 0.0f, {}, 50},
                                         FallCase{"Thrown", 0.0f, {3, 12, 0}, 80},
                                         FallCase{"ShuttleDrag", 0.8f, {20, 10, 5}, 100},
                                         FallCase{"HeavyDrag", 5.0f, {0, 0, 0}, 200}),
                         [](const testing::TestParamInfo<FallCase>& i) { return i.param.name; });

TEST(PhysicsBody, DragAloneDividesSpeedByOnePlusDtDragEachStep) {
    PhysicsWorld world;
    world.setGravity({});
    BodyDef def;
    def.velocity = {10, 0, 0};
    def.drag = 2.0f;
    const BodyId body = world.createBody(def);
    world.step(kDt);
    EXPECT_FLOAT_EQ(world.velocity(body).x, 10.0f / 1.04f);
    for (int i = 1; i < 50; ++i) world.step(kDt);
    EXPECT_NEAR(world.velocity(body).x, 10.0f / std::pow(1.04f, 50.0f), 1e-4f);
}

TEST(PhysicsBody, GravityOffOrChangedIsObeyed) {
    PhysicsWorld world;
    BodyDef def;
    def.useGravity = false;
    const BodyId still = world.createBody(def);
    def.useGravity = true;
    const BodyId falling = world.createBody(def);
    world.setGravity({0, 0, -2});
    world.step(kDt);
    EXPECT_EQ(world.velocity(still), Vec3{});
    EXPECT_FLOAT_EQ(world.velocity(falling).z, -2 * kDt);
    EXPECT_FLOAT_EQ(world.velocity(falling).y, 0);
}

struct ForceCase {
    std::string name;
    ForceMode mode;
    float immediate;  // x velocity right after addForce
    float afterStep;  // x velocity after one step
};

class ForceModes : public testing::TestWithParam<ForceCase> {};

// A 2 kg body given the vector (10, 0, 0) in each mode, no gravity.
TEST_P(ForceModes, ChangeVelocityAsTheModeSays) {
    const ForceCase& c = GetParam();
    PhysicsWorld world;
    world.setGravity({});
    BodyDef def;
    def.mass = 2.0f;
    const BodyId body = world.createBody(def);
    world.addForce(body, {10, 0, 0}, c.mode);
    EXPECT_FLOAT_EQ(world.velocity(body).x, c.immediate);
    world.step(kDt);
    EXPECT_FLOAT_EQ(world.velocity(body).x, c.afterStep);
    world.step(kDt);  // forces last one step only
    EXPECT_FLOAT_EQ(world.velocity(body).x, c.afterStep);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ForceModes,
    testing::Values(ForceCase{"Force", ForceMode::Force, 0.0f, 10.0f / 2.0f * kDt},
                    ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 10.0f * kDt},
                    ForceCase{"Impulse", ForceMode::Impulse, 5.0f, 5.0f},
                    ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
    [](const testing::TestParamInfo<ForceCase>& i) { return i.param.name; });

TEST(PhysicsBody, KinematicBodyStaysPutAndKeepsItsStoredVelocity) {
    PhysicsWorld world;
    BodyDef def;
    def.position = {1, 2, 3};
    def.isKinematic = true;
    def.velocity = {5, 0, 0};
    const BodyId body = world.createBody(def);
    world.addForce(body, {0, 100, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 10; ++i) world.step(kDt);
    EXPECT_EQ(world.position(body), (Vec3{1, 2, 3}));
    EXPECT_EQ(world.velocity(body), (Vec3{5, 0, 0}));
    // Released, it flies with the velocity it was given while held.
    world.setKinematic(body, false);
    world.step(kDt);
    EXPECT_NEAR(world.position(body).x, 1 + 5 * kDt, 1e-6f);
    EXPECT_LT(world.position(body).y, 2.0f);
}

struct WakeCase {
    std::string name;
    void (*wake)(PhysicsWorld&, BodyId);
};

class SleepAndWake : public testing::TestWithParam<WakeCase> {};

TEST_P(SleepAndWake, SleepClearsMotionUntilWoken) {
    PhysicsWorld world;
    BodyDef def;
    def.position = {0, 10, 0};
    def.velocity = {3, 4, 0};
    def.angularVelocity = {0, 2, 0};
    const BodyId body = world.createBody(def);
    world.sleep(body);
    EXPECT_TRUE(world.isSleeping(body));
    EXPECT_EQ(world.velocity(body), Vec3{});
    EXPECT_EQ(world.angularVelocity(body), Vec3{});
    for (int i = 0; i < 5; ++i) world.step(kDt);
    EXPECT_EQ(world.position(body), (Vec3{0, 10, 0}));  // not even gravity
    EXPECT_TRUE(world.isSleeping(body));

    GetParam().wake(world, body);
    EXPECT_FALSE(world.isSleeping(body));
    world.step(kDt);
    EXPECT_NE(world.position(body), (Vec3{0, 10, 0}));
}

INSTANTIATE_TEST_SUITE_P(Physics, SleepAndWake,
                         testing::Values(WakeCase{"SetVelocity",
                                                  [](PhysicsWorld& w, BodyId b) {
                                                      w.setVelocity(b, {1, 0, 0});
                                                  }},
                                         WakeCase{"SetAngularVelocity",
                                                  [](PhysicsWorld& w, BodyId b) {
                                                      w.setAngularVelocity(b, {0, 1, 0});
                                                  }},
                                         WakeCase{"Impulse",
                                                  [](PhysicsWorld& w, BodyId b) {
                                                      w.addForce(b, {0, 1, 0}, ForceMode::Impulse);
                                                  }},
                                         WakeCase{"WakeUp",
                                                  [](PhysicsWorld& w, BodyId b) { w.wakeUp(b); }}),
                         [](const testing::TestParamInfo<WakeCase>& i) { return i.param.name; });

TEST(PhysicsBody, VelocityAtPointAddsSpinAboutTheOrigin) {
    PhysicsWorld world;
    BodyDef def;
    def.position = {1, 0, 0};
    def.velocity = {0, 0, 2};
    def.angularVelocity = {0, 3, 0};
    const BodyId body = world.createBody(def);
    // w x r = (0,3,0) x (0,0,1) = (3,0,0)
    EXPECT_EQ(world.velocityAtPoint(body, {1, 0, 1}), (Vec3{3, 0, 2}));
    EXPECT_EQ(world.velocityAtPoint(body, {1, 0, 0}), (Vec3{0, 0, 2}));
}

TEST(PhysicsBody, AngularVelocityTurnsTheBodyAndShapes) {
    PhysicsWorld world;
    world.setGravity({});
    BodyDef def;
    def.angularVelocity = {0, kPi, 0};  // half a turn per second
    def.angularDrag = 0.0f;
    const BodyId body = world.createBody(def);
    ShapeDef box;
    box.centre = {0, 0, 1};
    const ShapeId shape = world.createShape(box, body);
    for (int i = 0; i < 50; ++i) world.step(kDt);
    const Vec3 f = world.rotation(body).rotate(Vec3::forward());
    EXPECT_NEAR(f.z, -1.0f, 1e-4f);
    EXPECT_NEAR(world.shapeGeometry(shape).centre.z, -1.0f, 1e-4f);
}

int gBrokenInvariants = 0;
void countBrokenInvariant(const char*, const char*, const char*, int) { ++gBrokenInvariants; }

// A stale handle is a programmer error: it asserts, and where the assert lets the program
// go on (a release build, here a counting handler) the call warns and changes nothing.
TEST(PhysicsBody, UnknownHandlesAssertWarnAndChangeNothing) {
    LogSink sink;
    ScopedLogSink scope(sink);
    gBrokenInvariants = 0;
    const ScopedAssertHandler counting(countBrokenInvariant);
    PhysicsWorld world;
    const BodyId body = world.createBody();
    const ShapeId shape = world.createShape(ShapeDef{}, body);
    world.destroyBody(body);
    EXPECT_FALSE(world.contains(body));
    EXPECT_FALSE(world.contains(shape));  // the body's shapes go with it
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(world.shapeCount(), 0u);

    world.setVelocity(body, {1, 0, 0});
    EXPECT_EQ(world.velocity(body), Vec3{});
    EXPECT_TRUE(sink.contains("unknown body handle 1"));
    world.setShapeEnabled(shape, false);
    EXPECT_TRUE(sink.contains("unknown shape handle 1"));
    EXPECT_FALSE(world.createShape(ShapeDef{}, BodyId{42}).valid());
    EXPECT_TRUE(sink.contains("createShape: unknown body handle 42"));
    EXPECT_EQ(gBrokenInvariants, 4);  // set and read the velocity, the shape, the body

    const BodyId fresh = world.createBody();
    EXPECT_NE(fresh, body);  // handles are not reused
    world.setMass(fresh, 0.0f);
    EXPECT_EQ(world.mass(fresh), 1.0f);
    EXPECT_TRUE(sink.contains("mass must be > 0"));
}

TEST(PhysicsBody, NonPositiveStepWarnsAndMovesNothing) {
    LogSink sink;
    ScopedLogSink scope(sink);
    PhysicsWorld world;
    BodyDef def;
    def.velocity = {1, 0, 0};
    const BodyId body = world.createBody(def);
    world.step(0.0f);
    world.step(-kDt);
    EXPECT_EQ(world.position(body), Vec3{});
    EXPECT_TRUE(sink.contains("dt must be a positive"));
}

// A rally-like scene: floor, net, landing and hit-zone triggers, a shuttle launched twice.
std::vector<float> runRally(std::vector<TriggerEvent>& events) {
    PhysicsWorld world;
    ShapeDef floor;
    floor.halfExtents = {3, 0.05f, 7};
    floor.position = {0, -0.05f, 0};
    floor.bounciness = 0.3f;
    world.createShape(floor);
    ShapeDef net;
    net.halfExtents = {3, 0.4f, 0.01f};
    net.position = {0, 1.15f, 0};
    world.createShape(net);
    for (int i = 0; i < 6; ++i) {
        ShapeDef landing;
        landing.isTrigger = true;
        landing.halfExtents = {0.5f, 0.01f, 2.0f};
        landing.position = {-2.5f + static_cast<float>(i), 0.01f, 4.0f};
        world.createShape(landing);
    }
    BodyDef shuttleDef;
    shuttleDef.position = {0, 2, -5};
    shuttleDef.drag = 0.7f;
    shuttleDef.mass = 0.005f;
    const BodyId shuttle = world.createBody(shuttleDef);
    ShapeDef ball;
    ball.type = ShapeType::Sphere;
    ball.radius = 0.04f;
    ball.bounciness = 0.3f;
    world.createShape(ball, shuttle);
    world.setVelocity(shuttle, {0.7f, 6.0f, 11.0f});
    std::vector<float> state;
    for (int i = 0; i < 300; ++i) {
        if (i == 150) world.setVelocity(shuttle, {-1.0f, 8.0f, -14.0f});
        world.step(kDt);
        for (const TriggerEvent& e : world.triggerEvents()) events.push_back(e);
        const Vec3 p = world.position(shuttle);
        state.insert(state.end(), {p.x, p.y, p.z});
    }
    return state;
}

TEST(PhysicsBody, SameCallsGiveBitIdenticalRuns) {
    std::vector<TriggerEvent> eventsA;
    std::vector<TriggerEvent> eventsB;
    const std::vector<float> a = runRally(eventsA);
    const std::vector<float> b = runRally(eventsB);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    ASSERT_EQ(eventsA.size(), eventsB.size());
    ASSERT_FALSE(eventsA.empty());  // the shuttle did land in a landing volume
    for (std::size_t i = 0; i < eventsA.size(); ++i) {
        EXPECT_EQ(eventsA[i].trigger, eventsB[i].trigger);
        EXPECT_EQ(eventsA[i].kind, eventsB[i].kind);
        EXPECT_EQ(eventsA[i].time, eventsB[i].time);
    }
}

// A shape placed again with the rotation it was last given keeps what that rotation made of
// it, so that may be remembered; anything else that sets the rotation in between (a new
// def, another placement) must not leave the remembered one standing. Each case ends with a
// placement by `first`, on a static shape and on one on a body.
struct ShapeTurnCase {
    std::string name;
    bool onBody;
    Quat first;
    bool newDef;        // between the two placements by `first`: a def turned by `other`
    bool otherPlacing;  // or a placement by `other`
};

class ShapeTurns : public testing::TestWithParam<ShapeTurnCase> {};

TEST_P(ShapeTurns, PlacementTakesTheRotationGivenNow) {
    const ShapeTurnCase c = GetParam();
    PhysicsWorld world;
    const BodyId body = c.onBody ? world.createBody({}) : BodyId{};
    ShapeDef def;
    def.halfExtents = {1.0f, 0.2f, 0.1f};
    const ShapeId shape = world.createShape(def, body);
    const Quat other = Quat::angleAxis(30.0f, Vec3::up());
    world.setShapeTransform(shape, {1, 2, 3}, c.first);
    if (c.newDef) {
        ShapeDef turned = world.shapeDef(shape);
        turned.rotation = other;
        world.setShapeDef(shape, turned);
    }
    if (c.otherPlacing) world.setShapeTransform(shape, {1, 2, 3}, other);
    world.setShapeTransform(shape, {4, 5, 6}, c.first);

    const Quat want = physics::normalizedQuat(c.first);
    const Quat q = world.shapeDef(shape).rotation;
    EXPECT_NEAR(q.x, want.x, 1e-6f);
    EXPECT_NEAR(q.y, want.y, 1e-6f);
    EXPECT_NEAR(q.z, want.z, 1e-6f);
    EXPECT_NEAR(q.w, want.w, 1e-6f);
    // The box's long side lies along the turned x axis.
    const physics::ShapeGeometry g = world.shapeGeometry(shape);
    const Vec3 longSide = want.rotate({1, 0, 0});
    EXPECT_NEAR(g.centre.x, 4.0f, 1e-5f);
    EXPECT_NEAR(g.centre.y, 5.0f, 1e-5f);
    EXPECT_NEAR(g.axes[0].x, longSide.x, 1e-5f);
    EXPECT_NEAR(g.axes[0].y, longSide.y, 1e-5f);
    EXPECT_NEAR(g.axes[0].z, longSide.z, 1e-5f);
}

// Not of unit length: the world keeps it normalised. A quarter turn about z.
constexpr Quat kLongQuarterTurn{0.0f, 0.0f, 2.0f, 2.0f};

INSTANTIATE_TEST_SUITE_P(
    PhysicsShape, ShapeTurns,
    testing::Values(ShapeTurnCase{"StaticPlacedAgain", false, kLongQuarterTurn, false, false},
                    ShapeTurnCase{"StaticAfterANewDef", false, kLongQuarterTurn, true, false},
                    ShapeTurnCase{"StaticAfterAnotherTurn", false, kLongQuarterTurn, false, true},
                    ShapeTurnCase{"StaticUnturnedAfterAnotherTurn", false, Quat{}, false, true},
                    ShapeTurnCase{"OnBodyPlacedAgain", true, kLongQuarterTurn, false, false},
                    ShapeTurnCase{"OnBodyAfterANewDef", true, kLongQuarterTurn, true, false},
                    ShapeTurnCase{"OnBodyAfterAnotherTurn", true, kLongQuarterTurn, false, true},
                    ShapeTurnCase{"OnBodyUnturnedAfterAnotherTurn", true, Quat{}, false, true}),
    [](const testing::TestParamInfo<ShapeTurnCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::engine
