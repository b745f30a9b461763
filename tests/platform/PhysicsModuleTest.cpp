// The physics module between scene objects and the world: trigger hooks on both objects,
// teleports by code, body poses written back, ray casts naming colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Assert.h"
#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/PhysicsModule.h"
#include "platform/Rigidbody.h"

namespace velmora::engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TriggerLog : public Behaviour {
    VELMORA_COMPONENT_NOCOPY(TriggerLog)
public:
    std::vector<std::string> events;
    void onTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.gameObject().name());
    }
    void onTriggerExit(Collider& other) override {
        events.push_back("exit " + other.gameObject().name());
    }
};

struct PhysicsFixture : ::testing::Test {
    Engine engine;
    PhysicsFixture() { engine.addModule<PhysicsModule>(); }

    GameObject& shuttle(Vec3 at, Vec3 velocity) {
        auto& ball = engine.scene().createObject("Ball");
        ball.transform().setPosition(at);
        auto& rb = ball.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity(velocity);
        ball.addComponent<SphereCollider>().setRadius(0.03f);
        return ball;
    }
    TriggerLog& volume(const std::string& name, Vec3 at, Vec3 size) {
        auto& v = engine.scene().createObject(name);
        v.transform().setPosition(at);
        auto& box = v.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return v.addComponent<TriggerLog>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.advance(kFrame);
    }
};

TEST_F(PhysicsFixture, TriggersReportEnterAndExitOnceToBothObjects) {
    auto& zone = volume("Zone", {0, 0, 0}, {1, 1, 1});
    auto& ball = shuttle({0, 0, -2}, {0, 0, 2});
    auto& ballLog = ball.addComponent<TriggerLog>();
    frames(180);
    EXPECT_EQ(zone.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog.events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(PhysicsFixture, AFastShuttleCrossingAThinVolumeInOneStepStillEntersAndExits) {
    auto& line = volume("Line", {0, 0, 0}, {1, 1, 0.01f});
    shuttle({0, 0, -1}, {0, 0, 200});  // 4 m per step
    frames(3);
    EXPECT_EQ(line.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST_F(PhysicsFixture, PlacingByCodeTeleportsWithoutFiringForTheSkippedPath) {
    auto& between = volume("Between", {0, 0, 0}, {1, 1, 0.2f});
    auto& target = volume("Target", {0, 0, 5}, {1, 1, 1});
    auto& ball = shuttle({0, 0, -5}, {});
    frames(2);
    ball.transform().setPosition({0, 0, 5});
    frames(2);
    EXPECT_TRUE(between.events.empty());
    EXPECT_EQ(target.events, (std::vector<std::string>{"enter Ball"}));
}

TEST_F(PhysicsFixture, DynamicBodiesMoveTheirObjectsAndKinematicOnesHold) {
    auto& ball = shuttle({0, 10, 0}, {});
    auto* rb = ball.getComponent<Rigidbody>();
    rb->setUseGravity(true);
    frames(60);
    EXPECT_LT(ball.transform().position().y, 6.0f);
    rb->setKinematic(true);
    const Vec3 held = ball.transform().position();
    frames(30);
    EXPECT_EQ(ball.transform().position(), held);
}

// A flying body's object placed by code, or carried there by a parent or grandparent placed
// by code, is teleported at the next step: the world's own write-backs of the flight must
// not hide the move from the module.
class CarriedBodies : public PhysicsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CarriedBodies, AreTeleportedWhereverInTheChainTheMoveWasMade) {
    auto& grand = engine.scene().createObject("Grand");
    auto& parent = engine.scene().createObject("Parent", &grand);
    auto& ball = shuttle({0, 0, 0}, {1, 0, 0});
    ball.setParent(&parent, true);
    frames(6);  // in flight: the module writes the body's pose back each step
    const BodyId body = ball.getComponent<Rigidbody>()->bodyId();
    ASSERT_GT(engine.module<PhysicsModule>()->world().position(body).x, 0.05f);
    GameObject* moved[] = {&ball, &parent, &grand};
    Transform& t = moved[GetParam()]->transform();
    t.setPosition(t.position() + Vec3{0, 5, 0});
    frames(3);
    EXPECT_NEAR(engine.module<PhysicsModule>()->world().position(body).y, 5.0f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, CarriedBodies, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& i) {
        return std::string(i.param == 0 ? "Itself" : i.param == 1 ? "Parent" : "Grandparent");
    });

TEST_F(PhysicsFixture, StaticCollidersFollowTheirObjects) {
    auto& zone = volume("HitZone", {0, 0, 10}, {1, 1, 1});
    shuttle({0, 0, 0}, {});
    frames(2);
    EXPECT_TRUE(zone.events.empty());
    zone.gameObject().transform().setPosition({0, 0, 0});  // the striker ran onto the shuttle
    frames(2);
    EXPECT_EQ(zone.events, (std::vector<std::string>{"enter Ball"}));
}

TEST_F(PhysicsFixture, RayCastNamesTheNearestCollider) {
    auto& nearObj = engine.scene().createObject("Net");
    nearObj.transform().setPosition({0, 0, 3});
    nearObj.addComponent<BoxCollider>().setSize({4, 4, 0.1f});
    auto& farObj = engine.scene().createObject("Wall");
    farObj.transform().setPosition({0, 0, 8});
    farObj.addComponent<BoxCollider>().setSize({4, 4, 0.1f});
    auto* physics = engine.module<PhysicsModule>();
    auto hit = physics->raycast({0, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit.has_value());
    ASSERT_NE(hit->collider, nullptr);
    EXPECT_EQ(hit->collider->gameObject().name(), "Net");
    EXPECT_NEAR(hit->distance, 2.95f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 2.0f).has_value());
}

TEST_F(PhysicsFixture, HidingAVolumeStopsItsEvents) {
    auto& zone = volume("Zone", {0, 0, 0}, {1, 1, 1});
    zone.gameObject().setActive(false);
    shuttle({0, 0, -2}, {0, 0, 2});
    frames(180);
    EXPECT_TRUE(zone.events.empty());
}

}  // namespace
}  // namespace velmora::engine

namespace velmora::engine {
namespace {

int gStaleHandles = 0;
void countStaleHandle(const char*, const char*, const char*, int) { ++gStaleHandles; }

// A body takes its shapes with it, so a collider that detaches after its body must not
// hand the world a dead shape handle, whichever order the object's components go in.
TEST_F(PhysicsFixture, DestroyingAShuttleOrAWholeSceneLeavesNoStaleHandle) {
    gStaleHandles = 0;
    const ScopedAssertHandler counting(countStaleHandle);
    auto& ball = shuttle({0, 0, 0}, {0, 0, 1});
    auto& late = engine.scene().createObject("ColliderFirst");
    late.addComponent<SphereCollider>().setRadius(0.1f);
    late.addComponent<Rigidbody>();
    frames(1);
    engine.scene().destroy(ball);
    engine.scene().destroy(late);
    frames(1);
    engine.registerScene("Empty", [](Scene&) {});
    shuttle({1, 0, 0}, {0, 0, 1});
    engine.loadScene("Empty");
    frames(1);
    EXPECT_EQ(gStaleHandles, 0);
}

}  // namespace
}  // namespace velmora::engine

namespace velmora::engine {
namespace {

// A volume's pose hangs on its whole parent chain: the module hears only of transforms that
// changed, so each way a chain can change must still move the volume in the world (or, for
// a parent it no longer hangs from, must not). The shuttle waits at the origin; the volume
// starts 10 m away, under Parent under Grand; Spot is a free object 5 m to the side.
struct ChainParts {
    GameObject& grand;
    GameObject& parent;
    GameObject& zone;
    GameObject& spot;
};

struct ChainCase {
    const char* name;
    // Run one after another, with two frames after each.
    std::vector<void (*)(ChainParts&)> steps;
    bool enters;
};

class FollowedChains : public PhysicsFixture, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(FollowedChains, MoveTheVolumeAsTheChainMoves) {
    Scene& scene = engine.scene();
    GameObject& grand = scene.createObject("Grand");
    grand.transform().setPosition({0, 0, 10});
    GameObject& parent = scene.createObject("Parent", &grand);
    TriggerLog& log = volume("Zone", {}, {1, 1, 1});
    log.gameObject().setParent(&parent, false);
    GameObject& spot = scene.createObject("Spot");
    spot.transform().setPosition({5, 0, 0});
    shuttle({0, 0, 0}, {});
    ChainParts parts{grand, parent, log.gameObject(), spot};
    frames(2);
    ASSERT_TRUE(log.events.empty());
    for (auto step : GetParam().steps) {
        step(parts);
        frames(2);
    }
    const std::vector<std::string> expected =
        GetParam().enters ? std::vector<std::string>{"enter Ball"} : std::vector<std::string>{};
    EXPECT_EQ(log.events, expected);
}

const ChainCase kChainCases[] = {
    {"ParentMoves",
     {[](ChainParts& p) {
         p.parent.transform().setPosition({0, 0, 0});
     }},
     true},
    {"GrandparentMoves",
     {[](ChainParts& p) {
         p.grand.transform().setPosition({0, 0, 0});
     }},
     true},
    {"GrandparentTurns",
     {[](ChainParts& p) {
          p.parent.transform().setLocalPosition({0, 0, 10});
      },
      [](ChainParts& p) { p.grand.transform().setRotation(Quat::angleAxis(180.0f, Vec3::up())); }},
     true},
    {"ParentGrows",
     {[](ChainParts& p) {
         p.parent.transform().setLocalScale({22, 22, 22});
     }},
     true},
    {"MovedUnderASpotThatMovesLater",
     {[](ChainParts& p) { p.zone.setParent(&p.spot, false); },
      [](ChainParts& p) {
          p.spot.transform().setPosition({0, 0, 0});
      }},
     true},
    {"ParentMovedUnderASpotThatMovesLater",
     {[](ChainParts& p) { p.parent.setParent(&p.spot, false); },
      [](ChainParts& p) {
          p.spot.transform().setPosition({0, 0, 0});
      }},
     true},
    {"TheParentItLeftMoves",
     {[](ChainParts& p) { p.zone.setParent(&p.spot, true); },
      [](ChainParts& p) {
          p.parent.transform().setPosition({0, 0, 0});
      }},
     false},
    {"LeftAndBackBeforeTheStep",
     {[](ChainParts& p) {
          p.zone.setParent(&p.spot, true);
          p.zone.setParent(&p.parent, true);
      },
      [](ChainParts& p) {
          p.grand.transform().setPosition({0, 0, 0});
      }},
     true},
};

INSTANTIATE_TEST_SUITE_P(Chains, FollowedChains, ::testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A followed object moved and destroyed in the same frame leaves nothing behind: the next
// steps run, and a volume made afterwards still follows its object.
TEST_F(PhysicsFixture, AChainMovedAndDestroyedInOneFrameLeavesTheOthersFollowed) {
    auto& first = volume("First", {0, 0, 10}, {1, 1, 1});
    shuttle({0, 0, 0}, {});
    frames(2);
    first.gameObject().transform().setPosition({0, 0, 0});
    engine.scene().destroy(first.gameObject());
    frames(2);
    auto& second = volume("Second", {0, 0, 10}, {1, 1, 1});
    frames(2);
    second.gameObject().transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_EQ(second.events, (std::vector<std::string>{"enter Ball"}));
}

}  // namespace
}  // namespace velmora::engine
