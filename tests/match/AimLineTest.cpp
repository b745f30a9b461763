// The aim line: the predicted path from the launch marker, its first contact, the reflected
// flight after it, the fading line and the follower.
#include <gtest/gtest.h>

#include <cmath>

#include "match/Badminton.h"
#include "match/Followup.h"
#include "match/PlayerFire.h"
#include "match/TrajectorySimulation.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsModule.h"
#include "platform/render/LineRenderer.h"

namespace velmora {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct AimLineTest : ::testing::Test {
    engine::Engine engine;
    engine::LogSink log;
    engine::ScopedLogSink scopedLog{log};
    GameObject* marker = nullptr;
    PlayerFire* fire = nullptr;
    TrajectorySimulation* sim = nullptr;
    engine::LineRenderer* line = nullptr;

    AimLineTest() {
        engine.addModule<engine::PhysicsModule>();
        auto& scene = engine.scene();
        marker = &scene.createObject("playerFire");
        fire = &marker->addComponent<PlayerFire>();
        GameObject& o = scene.createObject("trajectorySimulationScript");
        sim = &o.addComponent<TrajectorySimulation>();
        line = &scene.createObject("sightLine", &o).addComponent<engine::LineRenderer>();
        sim->sightLine = line;
        sim->playerFire = fire;
    }

    // A solid box whose top face is at height `top`, spanning x in [x0, x1].
    engine::BoxCollider& floor(const char* name, float x0, float x1, float top) {
        GameObject& f = engine.scene().createObject(name);
        f.transform().setPosition({0.5f * (x0 + x1), top - 0.5f, 0.0f});
        auto& box = f.addComponent<engine::BoxCollider>();
        box.setSize({x1 - x0, 1.0f, 20.0f});
        engine.advance(0.0f);  // the world takes the new volume
        return box;
    }
    // Aims the marker along +x, `elevation` degrees up (negative: down).
    void aim(Vec3 at, float elevation) {
        marker->transform().setPosition(at);
        const Vec3 dir{std::cos(elevation * 0.017453292f), std::sin(elevation * 0.017453292f),
                       0.0f};
        marker->transform().setRotation(Quat::lookRotation(dir));
    }
};

TEST_F(AimLineTest, APathThatTouchesNothingKeepsTheOrigin) {
    aim({1.0f, 50.0f, 2.0f}, 30.0f);
    sim->simulatePath();
    expectNear(sim->hitPosition, {});
    EXPECT_EQ(sim->hitObject(), nullptr);
    ASSERT_EQ(sim->path().size(), 20u);
    expectNear(sim->path()[0], {1.0f, 50.0f, 2.0f});
    // The first step: 500 x 0.02 = 10 m/s along the marker, 1 m of path at 0.1 s a metre,
    // with gravity's 0.981 m/s added before it is taken.
    const Vec3 v{10.0f * std::cos(0.5235988f), 10.0f * std::sin(0.5235988f) - 0.981f, 0.0f};
    expectNear(sim->path()[1], sim->path()[0] + v * 0.1f);
    // Under gravity the path bends down: the height gained shrinks from step to step.
    for (std::size_t i = 2; i < sim->path().size(); ++i) {
        const float rise = sim->path()[i].y - sim->path()[i - 1].y;
        const float before = sim->path()[i - 1].y - sim->path()[i - 2].y;
        EXPECT_LT(rise, before) << i;
        EXPECT_GT(sim->path()[i].x, sim->path()[i - 1].x) << i;
    }
    ASSERT_EQ(line->positionCount(), 20);
    for (int k = 0; k < 20; ++k)
        expectNear(line->positions[static_cast<std::size_t>(k)],
                   sim->path()[static_cast<std::size_t>(k)]);
}

TEST_F(AimLineTest, TheLineFadesOutInTheMarkersColour) {
    fire->nextColor = {0.2f, 0.6f, 0.9f, 0.3f};
    aim({0.0f, 50.0f, 0.0f}, 10.0f);
    sim->simulatePath();
    EXPECT_EQ(line->startColor, (engine::Color{0.2f, 0.6f, 0.9f, 1.0f}));
    EXPECT_EQ(line->endColor, (engine::Color{0.2f, 0.6f, 0.9f, 0.0f}));
    EXPECT_EQ(PlayerFire{}.nextColor, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(PlayerFire{}.fireStrength, 500.0f);
}

TEST_F(AimLineTest, AReflectedPathKeepsItsFirstContactAndNamesTheLastVolume) {
    // Two floors side by side: the path comes down on the first, bounces, and comes down
    // again on the second.
    engine::BoxCollider& near = floor("nearFloor", -5.0f, 4.0f, 0.0f);
    engine::BoxCollider& far = floor("farFloor", 4.0f, 40.0f, 0.0f);
    aim({0.0f, 1.0f, 0.0f}, -20.0f);
    fire->fireStrength = 250.0f;  // 5 m/s
    sim->segmentCount = 40;
    sim->simulatePath();
    EXPECT_NEAR(sim->hitPosition.y, 0.0f, 1e-4f);
    EXPECT_GT(sim->hitPosition.x, 0.0f);
    EXPECT_LT(sim->hitPosition.x, 4.0f);
    EXPECT_EQ(sim->hitObject(), &far);
    EXPECT_NE(sim->hitObject(), &near);
    // The path comes down onto the floor and after the contact it rises again.
    std::size_t contact = 0;
    for (std::size_t i = 1; i < sim->path().size() && contact == 0; ++i) {
        EXPECT_GE(sim->path()[i].y, -1e-4f) << i;
        if (std::abs(sim->path()[i].y) < 1e-4f) contact = i;
    }
    ASSERT_GT(contact, 0u);
    ASSERT_LT(contact + 1, sim->path().size());
    EXPECT_GT(sim->path()[contact + 1].y, sim->path()[contact].y);
    expectNear(sim->path()[contact], sim->hitPosition);
}

TEST_F(AimLineTest, TriggerVolumesAreNotContacts) {
    engine::BoxCollider& zone = floor("zone", -5.0f, 40.0f, 0.0f);
    zone.setTrigger(true);
    aim({0.0f, 1.0f, 0.0f}, -20.0f);
    sim->simulatePath();
    expectNear(sim->hitPosition, {});
    EXPECT_EQ(sim->hitObject(), nullptr);
}

TEST_F(AimLineTest, ShortPathsAreTheMarkerAlone) {
    // One point is the marker itself; fewer than one would leave no start, so it is one too.
    for (const int count : {1, 0, -3}) {
        aim({2.0f, 3.0f, 4.0f}, 30.0f);
        sim->segmentCount = count;
        sim->simulatePath();
        ASSERT_EQ(line->positionCount(), 1) << count;
        expectNear(line->positions[0], {2.0f, 3.0f, 4.0f});
        expectNear(sim->hitPosition, {});
    }
}

TEST_F(AimLineTest, NoStrengthMeansNoFlightAndNoNumbersLost) {
    aim({2.0f, 3.0f, 4.0f}, 30.0f);
    fire->fireStrength = 0.0f;
    sim->simulatePath();
    for (const Vec3& p : sim->path()) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        expectNear(p, {2.0f, 3.0f, 4.0f});
    }
}

TEST_F(AimLineTest, AContactAtTheOriginCanBeTakenOverByALaterOne) {
    // Straight down onto a floor whose top is at height 0, right above the origin: the
    // first contact is the world origin, which reads as none, so the bounce's contact with
    // a ceiling 1 m up takes its place.
    floor("floor", -5.0f, 5.0f, 0.0f);
    GameObject& roof = engine.scene().createObject("ceiling");
    roof.transform().setPosition({0.0f, 1.5f, 0.0f});
    auto& ceiling = roof.addComponent<engine::BoxCollider>();
    engine.advance(0.0f);
    marker->transform().setPosition({0.0f, 0.5f, 0.0f});
    marker->transform().setRotation(Quat::lookRotation({0.0f, -1.0f, 0.0f}));
    fire->fireStrength = 100.0f;
    sim->segmentCount = 3;
    sim->simulatePath();
    expectNear(sim->path()[1], {});
    expectNear(sim->hitPosition, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(sim->hitObject(), &ceiling);
}

TEST_F(AimLineTest, RunsEveryPhysicsStepAndTheFollowerStandsOnTheContact) {
    floor("floor", -5.0f, 40.0f, 0.0f);
    aim({0.0f, 1.0f, 0.0f}, -20.0f);
    GameObject& follower = engine.scene().createObject("Followup");
    follower.addComponent<Followup>().trajectorySimulationScript = sim;
    engine.advance(0.02f);
    ASSERT_GT(sim->hitPosition.x, 0.0f);
    expectNear(follower.transform().position(),
               {sim->hitPosition.x, Badminton::kStrikerHeight, sim->hitPosition.z});
    // Nothing to touch: the follower goes to the origin at striker height.
    aim({0.0f, 100.0f, 0.0f}, 45.0f);
    engine.advance(0.02f);
    expectNear(follower.transform().position(), {0.0f, Badminton::kStrikerHeight, 0.0f});
}

}  // namespace
}  // namespace velmora
