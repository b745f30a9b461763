// The shuttle's helpers: the target-pair factor in both directions, the feathers, the
// position follower, the spawner, the debug impulse launch and the debug readout.
#include <gtest/gtest.h>

#include <string>

#include "game/GameManager.h"
#include "match/ObjectBuilderScript.h"
#include "match/ShuttleEffect.h"
#include "match/StickWithIt.h"
#include "match/StrikerTestSupport.h"
#include "match/TargetForceArray.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/PhysicsModule.h"
#include "platform/Rigidbody.h"
#include "platform/ui/Text.h"
#include "scenes/Registration.h"

namespace velmora {
namespace {

using engine::Vec3;
using testing::TestStriker;

// Compares each axis separately, so a failure names the component that is off.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Base for the shuttle helpers: an engine with physics and a captured log but no court. Class-wide
// fields outlive a test, so they are reset on both sides, which keeps values from earlier tests
// out and this one's from leaking.
struct ShuttleTest : ::testing::Test {
    engine::Engine engine;
    engine::LogSink log;
    engine::ScopedLogSink scopedLog{log};

    ShuttleTest() {
        // Registration comes first because the reset walks the registered entries; a field that is
        // not listed yet would keep its old value.
        registerGameClassFields();
        engine::ClassFields::instance().resetAll();
        engine.addModule<engine::PhysicsModule>();
    }
    ~ShuttleTest() override { engine::ClassFields::instance().resetAll(); }
};

// Entry i of the table on the opponent's point j: 1 + j / 10 + i / 100.
float entry(int j, int i) {
    // Different for each pair used here, and swapping the indices changes it: entry(2, 1) is 1.21
    // and entry(1, 2) is 1.12. A lookup with its indices the wrong way round cannot pass by
    // chance.
    return 1.0f + 0.1f * static_cast<float>(j) + 0.01f * static_cast<float>(i);
}

// Two strikers linked to each other. Only the opponent's points carry tables, so both lookup
// directions have to end at the same place: the opponent's index picks the point and the player's
// index picks the entry.
struct PairFactorTest : ShuttleTest {
    TestStriker* player = nullptr;
    TestStriker* opponent = nullptr;

    PairFactorTest() {
        auto& scene = engine.scene();
        player = &scene.createObject("Player").addComponent<TestStriker>();
        opponent = &scene.createObject("Opponent").addComponent<TestStriker>();
        player->otherPlayer = opponent;
        opponent->otherPlayer = player;
        // Four plain points match the four entries in each table below.
        for (int i = 0; i < 4; ++i)
            player->forceLookAtDirections.push_back(&scene.createObject("p" + std::to_string(i)));
        for (int j = 0; j < 3; ++j) {
            auto& point = scene.createObject("o" + std::to_string(j));
            auto& table = point.addComponent<TargetForceArray>();
            for (int i = 0; i < 4; ++i) table.taregetForceArray.push_back(entry(j, i));
            opponent->forceLookAtDirections.push_back(&point);
        }
    }
};

// With the player's index 1 and the opponent's 2, the three calls each give 1.21. Whoever shoots,
// the roles of the indices stay the same; a shot does not read a table of its own.
TEST_F(PairFactorTest, SameEntryInBothDirections) {
    struct Case {
        int i;  // player's randomIndex (a point on the opponent's half)
        int j;  // opponent's randomIndex (a point on the player's half)
    };
    for (const Case c : {Case{1, 2}, Case{3, 0}, Case{0, 1}}) {
        player->randomIndex = c.i;
        opponent->randomIndex = c.j;
        EXPECT_FLOAT_EQ(TargetForceArray::forPlayerShot(*player), entry(c.j, c.i));
        EXPECT_FLOAT_EQ(TargetForceArray::forOpponentShot(*opponent), entry(c.j, c.i));
        EXPECT_FLOAT_EQ(TargetForceArray::pairFactor(*opponent, c.j, c.i), entry(c.j, c.i));
    }
    // A successful lookup is silent, so a log line always points to missing data.
    EXPECT_TRUE(log.lines().empty());
}

// Every gap in the data falls back to the neutral factor 1, which leaves a launch at its plain
// ballistic speed. The message names what was missing: the entry, the table or the point.
TEST_F(PairFactorTest, MissingEntryTableOrPointGivesOneAndALogLine) {
    struct Case {
        const char* name;
        int i;
        int j;
        const char* logged;
    };
    opponent->forceLookAtDirections.push_back(
        &engine.scene().createObject("bare"));  // j = 3, no table
    const Case cases[] = {{"entry past the table", 4, 0, "no entry 4"},
                          {"negative entry", -1, 1, "no entry -1"},
                          {"point without a table", 0, 3, "no factor table"},
                          {"no such point", 0, 7, "no opponent target point 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so the expected message must come from this lookup and not from an
        // earlier one.
        log.clear();
        player->randomIndex = c.i;
        opponent->randomIndex = c.j;
        EXPECT_FLOAT_EQ(TargetForceArray::forPlayerShot(*player), 1.0f);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FLOAT_EQ(TargetForceArray::forOpponentShot(*opponent), 1.0f);
    }
    // Without a partner there is no opponent point to look up, and the factor is again 1.
    player->otherPlayer = nullptr;
    EXPECT_FLOAT_EQ(TargetForceArray::forPlayerShot(*player), 1.0f);
}

// Adds a controller and a shuttle body to the base. Gravity is off, so a velocity set by a test
// changes only through what that test does.
struct ShuttleBodyTest : ShuttleTest {
    GameManager* gm = nullptr;
    engine::GameObject* shuttle = nullptr;
    engine::Rigidbody* body = nullptr;

    ShuttleBodyTest() {
        auto& scene = engine.scene();
        auto& gmObject = scene.createObject("GameManager");
        gmObject.setActive(false);  // its own rules are not under test
        gm = &gmObject.addComponent<GameManager>();
        // The controller is inactive, so the tests set the shared pointers themselves for code
        // that reaches it through them.
        GameManager::instance = GameManager::gameMangaerScript = gm;
        shuttle = &scene.createObject("Ball");
        body = &shuttle->addComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        gm->ball = shuttle;
    }
};

// The velocity (3, 4, 0) has length 5, which gives the direction (0.6, 0.8, 0). A body at rest has
// no direction to point along, so the feathers keep the last one instead of snapping to some
// default.
TEST_F(ShuttleBodyTest, FeathersFollowTheFlightAndKeepTheirOrientationAtRest) {
    auto& feathers = engine.scene().createObject("feathers", shuttle);
    auto& effect = shuttle->addComponent<ShuttleEffect>();
    effect.feathers = &feathers;
    body->setVelocity({3, 4, 0});
    engine.advance(1.0f / 60);
    expectNear(feathers.transform().forward(), {0.6f, 0.8f, 0});
    body->sleep();
    engine.advance(1.0f / 60);
    expectNear(feathers.transform().forward(), {0.6f, 0.8f, 0});
}

// The shuttle has no linear velocity, so the result is purely the spin's share at the chosen
// point. The controller's position serves as an offset in the shuttle's frame; read as a world
// position it would lie about ten units away and give a much larger speed.
TEST_F(ShuttleBodyTest, SpinCountsAtTheControllersPositionTakenRelativeToTheBody) {
    shuttle->transform().setPosition({10, 0, 0});
    engine.advance(0.05f);  // a physics step: the body takes up its new place
    gm->transform().setPosition({0, 0, 1});
    body->setAngularVelocity({0, 1, 0});
    // The point is (0, 0, 1) in the shuttle's frame: world (10, 0, 1); w x (0, 0, 1) = +x.
    expectNear(ShuttleEffect::flightVelocity(*shuttle), {1, 0, 0});
    // At the centre the lever arm is zero and the spin adds nothing.
    GameManager::instance = nullptr;  // no controller: the centre of the body
    expectNear(ShuttleEffect::flightVelocity(*shuttle), {0, 0, 0});
}

// The launch has to make the body dynamic before pushing it, because a kinematic body ignores an
// impulse. Mass 2 shows that the force is divided by the mass: 50 / 2 = 25 along the marker's
// forward axis.
TEST_F(ShuttleBodyTest, ImpulseLaunchAlongTheMarker) {
    auto& marker = engine.scene().createObject("forceDirection");
    marker.transform().setRotation(engine::Quat::angleAxis(90, {0, 1, 0}));  // forward = +x
    gm->forceDirection = &marker;
    body->setMass(2.0f);
    body->setKinematic(true);
    gm->force = 50.0f;
    gm->shootMethod();
    EXPECT_FALSE(body->isKinematic());
    engine.advance(1.0f / 60);  // the impulse applies at once: 50 / 2 along +x
    expectNear(body->velocity(), {25, 0, 0}, 1e-3f);
}

// The speed is the length of the velocity, 10 for (6, 8, 0). Whole numbers appear without
// decimals, and the drag label follows the speed with no space between them.
TEST_F(ShuttleBodyTest, DebugReadoutShowsSpeedAndDrag) {
    auto& label = engine.scene().createObject("infoText").addComponent<engine::Text>();
    gm->infoText = &label;
    body->setDrag(0.5f);
    body->setVelocity({6, 8, 0});
    // Called directly, since the inactive controller does not update itself.
    gm->updateDebugReadout();
    EXPECT_EQ(label.text, " Magnitude: 10Drag: 0.5");
    body->setVelocity({0, 10.64f, 0});
    body->setDrag(0.0f);
    gm->updateDebugReadout();
    EXPECT_EQ(label.text, " Magnitude: 10.64Drag: 0");
}

// Only the position is followed. The rotation given to the follower must survive, and until a
// target is set the follower stays where it is.
TEST_F(ShuttleTest, StickWithItCopiesTheTargetPosition) {
    auto& target = engine.scene().createObject("target");
    auto& follower = engine.scene().createObject("follower");
    follower.transform().setRotation(engine::Quat::angleAxis(30, {1, 0, 0}));
    auto& stick = follower.addComponent<StickWithIt>();
    engine.advance(1.0f / 60);  // no target yet: stays
    EXPECT_EQ(follower.transform().position(), Vec3{});
    stick.target = &target;
    target.transform().setPosition({1, 2, 3});
    engine.advance(1.0f / 60);
    expectNear(follower.transform().position(), {1, 2, 3});
    EXPECT_EQ(follower.transform().rotation(), engine::Quat::angleAxis(30, {1, 0, 0}));
}

// The copy takes its place from the spawn point and gets no rotation, although the template is
// turned by 45 degrees.
TEST_F(ShuttleTest, BuildObjectCopiesTheTemplateAtTheSpawnPoint) {
    auto& original = engine.scene().createObject("crate");
    original.transform().setRotation(engine::Quat::angleAxis(45, {0, 1, 0}));
    auto& builder =
        engine.scene().createObject("ObjectBuilderScript").addComponent<ObjectBuilderScript>();
    // With no template set the call logs and creates nothing, which the count of two crates
    // further down confirms.
    builder.BuildObject();
    EXPECT_TRUE(log.contains("no object"));
    builder.obj = &original;
    builder.spawnPoint = {4, 5, 6};
    // Run by operation name this time, which also checks that the method is registered for such
    // calls.
    ASSERT_TRUE(builder.callOperation("BuildObject"));
    const auto crates = engine.scene().findAll("crate");
    // The original and one copy; the test stops here on any other count, because the lines below
    // index the second crate.
    ASSERT_EQ(crates.size(), 2u);
    expectNear(crates[1]->transform().position(), {4, 5, 6});
    EXPECT_EQ(crates[1]->transform().rotation(), engine::Quat::identity());
}

}  // namespace
}  // namespace velmora
