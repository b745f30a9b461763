// The striker base: the running rule (movement level table, independent x and z speed
// draws, height, arrival and rest tests, frozen time), the common hit routine and the
// catch both strikers make with whatever pieces the scene gave them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameManager.h"
#include "match/AnimationController.h"
#include "match/Ballistics.h"
#include "match/StrikerTestSupport.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/PhysicsModule.h"
#include "platform/Rigidbody.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"
#include "scenes/Registration.h"

namespace velmora {
namespace {

using engine::Vec3;
using testing::TestStriker;

// Drives a whole engine frame by frame and checks where a striker ends up, which animator flags it
// sets and what one hit changes. The base fixture links two strikers. The one under test runs
// toward the point that the other's randomIndex picks from its forceLookAtDirections, so tests
// steer it by moving `goal`. Its speeds come from random draws, which are scripted or made
// irrelevant wherever an exact position is expected. BadmintonHitTest adds a moving shuttle and a
// playing sound, and BadmintonCatchTest repeats the catch on that set-up with pieces taken away.
constexpr float kH = Badminton::kStrikerHeight;

struct BadmintonTest : ::testing::Test {
    engine::Engine engine;
    GameManager* gm = nullptr;
    engine::Slider* movement = nullptr;
    TestStriker* striker = nullptr;
    TestStriker* other = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* goal = nullptr;
    engine::GameObject* rest = nullptr;

    // Class fields are registered and reset before any object exists, so static state left by an
    // earlier test in the same process cannot leak into this one.
    BadmintonTest() {
        registerGameClassFields();
        engine::ClassFields::instance().resetAll();
        engine.addModule<engine::PhysicsModule>();
        engine.addModule<engine::AudioSystem>();
        auto& scene = engine.scene();

        // The controller only supplies the gate, the hit sound and the movement slider.
        auto& gmObject = scene.createObject("GameManager");
        // Deactivated before the component is added, so the manager can be read without waking in
        // a scene that lacks most of a real match.
        gmObject.setActive(false);
        gm = &gmObject.addComponent<GameManager>();
        // Both static handles are set by hand to the same manager, so code that reads either one
        // sees the same gate, sound and slider.
        GameManager::instance = GameManager::gameMangaerScript = gm;
        auto& slider = scene.createObject("movement");
        movement = &slider.addComponent<engine::Slider>();
        // The range 0 to 200 holds each level the tests set, including those outside the speed
        // table such as 0 and 110.
        movement->minValue = 0;
        movement->maxValue = 200;
        setLevel(50);
        gm->movement = movement;
        auto& sound = scene.createObject("hitAudioSource");
        gm->hitAudioSource = &sound.addComponent<engine::AudioSource>();
        gm->hitAudioSource->setClip("hit");

        auto& o = scene.createObject("Opponent");
        other = &o.addComponent<TestStriker>();
        // Five points at z = 5, with x from -4 to 4 in steps of 2. Index 2 gives x = 0, straight
        // ahead of the striker.
        for (int j = 0; j < 5; ++j) {
            auto& point = scene.createObject("opponentPoint" + std::to_string(j));
            point.transform().setPosition({-4.0f + 2.0f * static_cast<float>(j), kH, 5});
            other->forceLookAtDirections.push_back(&point);
        }
        goal = other->forceLookAtDirections[2].get();
        // Must match the index used for `goal` above. With another value the striker would run to
        // a different point and moving `goal` would have no effect.
        other->randomIndex = 2;

        auto& p = scene.createObject("Player");
        p.transform().setPosition({0, kH, 0});
        striker = &p.addComponent<TestStriker>();
        // Index i holds speed i + 1, so a position reveals which index was drawn. Fifteen entries
        // are needed: the top level starts at 12 and the test draws up to 14.
        for (int i = 0; i < 15; ++i) striker->speed_Player.push_back(static_cast<float>(i + 1));
        animator = &p.addComponent<engine::Animator>(engine::Animator::strikerMachine());
        p.addComponent<AnimationController>().animator = animator;
        rest = &scene.createObject("defaultPosition");
        // Twenty units behind the start, far outside the idle distance, so backToIdle shows only
        // when a test moves this spot or the striker.
        rest->transform().setPosition({0, kH, -20});
        striker->defaultPosition = rest;
        // The link goes both ways: the striker finds its goal through the other one, and a hit
        // gives the other one the turn.
        striker->otherPlayer = other;
        other->otherPlayer = striker;
        auto& hp = scene.createObject("hitPoint", &p);
        // A child of the striker, so its world position follows wherever place() puts the player.
        hp.transform().setLocalPosition({0.5f, 1.2f, 0.3f});
        striker->hitPoint = &hp;
        // Has no parent, so it does not follow the striker by itself; a catch has to move it
        // there.
        striker->forceDirection = &scene.createObject("forceDirection");
        striker->myTurn = true;
    }

    // Runs before the engine member is destroyed, so the static handles are cleared while the
    // objects they point to still exist.
    ~BadmintonTest() override { engine::ClassFields::instance().resetAll(); }

    // Change listeners are not called, so a level acts on the striker only when the striker reads
    // the slider.
    void setLevel(float level) { movement->setValueWithoutNotify(level); }
    Vec3 pos() const { return striker->transform().position(); }
    void place(Vec3 p) { striker->transform().setPosition(p); }
    bool showing(const char* parameter) const { return animator->getBool(parameter); }
    // True when any parameter was written since the last clear.
    bool animated() const { return !animator->history().empty(); }
};

void expectNear(Vec3 a, Vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// One row of the movement table: `base` is the lowest index into speed_Player that this level may
// draw for x.
struct LevelCase {
    float level;
    int base;
};

TEST_F(BadmintonTest, XAndZAdvanceWithIndependentSpeedDraws) {
    const LevelCase cases[] = {{50, 0}, {60, 3}, {70, 6}, {80, 9}, {90, 12}, {100, 12}};
    const float dt = 0.1f;
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        place({0, kH, 0});
        // A 3-4-5 triangle: the goal is 5 away, and the x and z shares of the path are 3/5 and
        // 4/5.
        goal->transform().setPosition({3, kH, 4});
        // k1 = v (speed v + 1) for x, k2 = v + 2 (speed v + 3) for z; a wrong base index
        // would clamp these draws into another range and change the speeds.
        engine.random().scriptInts({c.base, c.base + 2});
        // A single frame uses up both scripted draws, so each case scripts its own pair and starts
        // again from the origin.
        engine.advance(dt);
        const float s1 = static_cast<float>(c.base + 1) * dt;
        const float s2 = static_cast<float>(c.base + 3) * dt;
        expectNear(pos(), {3.0f / 5.0f * s1, kH, 4.0f / 5.0f * s2});
    }
}

TEST_F(BadmintonTest, MovesAreMeasuredInThreeDimensionsAndKeepTheHeight) {
    goal->transform().setPosition({0, kH + 4, 3});  // 5 away, 4 of it upward
    // The same index for both axes leaves the way distance is measured as the only thing that can
    // change the z step.
    engine.random().scriptInts({2, 2});
    engine.advance(0.2f);
    // Speed 3 for 0.2 s: 0.6 along the 3D line, of which 3/5 is along z (a flat
    // measure would give the whole 0.6).
    expectNear(pos(), {0, kH, 0.36f});
}

TEST_F(BadmintonTest, NeverRunsPastTheGoal) {
    // With equal entries the draw does not matter. At 100 a step of 0.1 s could cover 10 units,
    // twice the distance to the goal, so the step has to be capped at the goal.
    for (float& s : striker->speed_Player) s = 100.0f;
    goal->transform().setPosition({3, kH, 4});
    engine.advance(0.1f);
    expectNear(pos(), {3, kH, 4});
    // Ready shows in the same frame as the arrival, so the distance test uses the position after
    // the move.
    EXPECT_TRUE(showing("ReadyShotFromLeft"));
}

TEST_F(BadmintonTest, GoalFarAboveTheStrikerHeightNeverShowsReady) {
    for (float& s : striker->speed_Player) s = 100.0f;
    // The striker never changes height, so once x and z match it is still 1.5 from the goal, more
    // than the 1.0 within which ready shows.
    goal->transform().setPosition({1, kH + 1.5f, 1});
    for (int i = 0; i < 20; ++i) engine.advance(1.0f / 60);
    EXPECT_NEAR(pos().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pos().z, 1.0f, 1e-4f);
    EXPECT_FALSE(animated());
}

TEST_F(BadmintonTest, FrozenTimeStopsRunningButNotTheAnimationTests) {
    // Scaled frame time becomes zero, so each step has zero length while the update itself still
    // runs.
    engine.time().timeScale = 0.0f;
    goal->transform().setPosition({0.6f, kH, 0.5f});  // within 1.0
    // The fixture gives the other striker no rest spot, animator or controller, so they are added
    // here. It does not have the turn and stands about 0.36 from its rest spot, so it should idle.
    other->defaultPosition = &engine.scene().createObject("opponentRest");
    other->defaultPosition->transform().setPosition({0.3f, kH, 5.2f});
    other->transform().setPosition({0, kH, 5});
    auto& otherAnimator =
        other->gameObject().addComponent<engine::Animator>(engine::Animator::strikerMachine());
    other->gameObject().addComponent<AnimationController>().animator = &otherAnimator;
    for (int i = 0; i < 10; ++i) engine.advance(1.0f / 60);
    expectNear(pos(), {0, kH, 0});
    EXPECT_TRUE(showing("ReadyShotFromLeft"));
    EXPECT_TRUE(otherAnimator.getBool("backToIdle"));
}

TEST_F(BadmintonTest, LevelOutsideTheTableStandsButStillShowsReady) {
    // 55 lies between two table levels, 49.99 just under the lowest, 0 far below and 110 above the
    // highest. None of them gives a speed range, so the striker cannot step.
    for (float level : {55.0f, 49.99f, 0.0f, 110.0f}) {
        SCOPED_TRACE(level);
        setLevel(level);
        // The ready flag written in the previous pass would otherwise still count and make
        // animated() true.
        animator->clearHistory();
        place({0, kH, 0});
        goal->transform().setPosition({3, kH, 4});
        engine.advance(0.1f);
        expectNear(pos(), {0, kH, 0});
        EXPECT_FALSE(animated());
        // About 0.86 away, inside the arrival distance of 1.0, so ready shows although the striker
        // has not moved.
        goal->transform().setPosition({0.5f, kH, 0.7f});
        engine.advance(0.1f);
        expectNear(pos(), {0, kH, 0});
        EXPECT_TRUE(showing("ReadyShotFromLeft"));
    }
}

TEST_F(BadmintonTest, WithoutTheTurnTheStrikerIdlesOnlyAtItsRestSpot) {
    striker->myTurn = false;
    place({5, kH, 5});
    // 0.9 away, just inside the idle distance of 1.0; the later 6.1 is 1.1 away, just outside it.
    rest->transform().setPosition({5.9f, kH, 5});
    engine.advance(0.1f);
    EXPECT_TRUE(showing("backToIdle"));
    expectNear(pos(), {5, kH, 5});  // never walked back

    animator->clearHistory();
    rest->transform().setPosition({6.1f, kH, 5});
    engine.advance(0.1f);
    EXPECT_FALSE(animated());
    expectNear(pos(), {5, kH, 5});
}

TEST_F(BadmintonTest, ClosedGateStopsEverything) {
    gm->isPaused = true;
    striker->myTurn = true;
    // Only 0.5 away and with the turn held, so an open gate would both move the striker and show
    // ready. An empty history therefore proves that the gate stops the animation tests too.
    goal->transform().setPosition({0.5f, kH, 0});
    engine.advance(0.1f);
    expectNear(pos(), {0, kH, 0});
    EXPECT_FALSE(animated());
}

TEST_F(BadmintonTest, LaunchesFromTheStrikersOwnPosition) {
    place({1, kH, 2});
    goal->transform().setPosition({1, kH, 12});
    // The launch starts at the striker's transform and not at its hit point. Ten units of level
    // ground at 30 degrees need sqrt(10 x 9.81 / sin 60), about 10.64.
    const Vec3 v = striker->BallisticVel(*goal, striker->shootAngle);
    EXPECT_EQ(v, ballisticVelocity({1, kH, 2}, {1, kH, 12}, 30.0f, 9.81f));
    EXPECT_NEAR(v.length(), 10.64f, 0.01f);
}

// Starts with the shuttle in motion away from the hit point and the hit sound playing, so that
// each effect of a hit, or its absence, can be seen.
struct BadmintonHitTest : BadmintonTest {
    engine::GameObject* shuttle = nullptr;
    engine::Rigidbody* body = nullptr;

    BadmintonHitTest() {
        shuttle = &engine.scene().createObject("Ball");
        shuttle->transform().setPosition({1, 4, 1});
        body = &shuttle->addComponent<engine::Rigidbody>();
        body->setVelocity({2, -3, 4});
        place({1, kH, 2});
        gm->hitAudioSource->play();
    }
};

TEST_F(BadmintonHitTest, CatchesTheShuttleAndHandsOverTheTurn) {
    // The hit draws the striker's next target from its own list, which the base fixture leaves
    // empty.
    striker->forceLookAtDirections = other->forceLookAtDirections;  // 5 points
    engine.random().scriptInts({99});  // clamped to the last index: the draw covers the list
    ASSERT_TRUE(gm->hitAudioSource->isPlaying());
    EXPECT_TRUE(striker->hitRoutine(*shuttle));
    // The full hit silences the sound that was playing, whereas the bare catch leaves it alone.
    EXPECT_FALSE(gm->hitAudioSource->isPlaying());
    // The body stays dynamic and is held only by being asleep, so the physics step does not move
    // it until something wakes it.
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->isSleeping());
    EXPECT_EQ(body->velocity(), Vec3{});
    expectNear(shuttle->transform().position(), striker->hitPoint->transform().position());
    expectNear(striker->forceDirection->transform().position(), pos());
    EXPECT_EQ(striker->randomIndex, 4);
    EXPECT_FALSE(striker->myTurn);
    EXPECT_TRUE(other->myTurn);

    // No turn test: a second catch by the same striker draws again.
    engine.random().scriptInts({0});
    EXPECT_TRUE(striker->hitRoutine(*shuttle));
    EXPECT_EQ(striker->randomIndex, 0);
}

// Each call is refused for a single reason: the racket meets an open gate, and the real shuttle
// meets a closed one. No frame is advanced, so the velocity can be compared exactly with the value
// set in the constructor.
TEST_F(BadmintonHitTest, IgnoresOtherObjectsAndAClosedGate) {
    auto& racket = engine.scene().createObject("Racket");
    EXPECT_FALSE(striker->hitRoutine(racket));
    gm->isPaused = true;
    EXPECT_FALSE(striker->hitRoutine(*shuttle));
    EXPECT_TRUE(gm->hitAudioSource->isPlaying());
    EXPECT_EQ(body->velocity(), (Vec3{2, -3, 4}));
    expectNear(shuttle->transform().position(), {1, 4, 1});
    EXPECT_TRUE(striker->myTurn);
    EXPECT_FALSE(other->myTurn);
}

// The catch with pieces missing and with the awake release only the player's left shot
// asks for: what is there is still done, and the marker always comes to the striker.
struct CatchCase {
    // Becomes the test name suffix, so it must be unique and use only letters, digits and
    // underscores.
    const char* why;
    bool withShuttle;
    bool withBody;
    bool withHitPoint;
    bool sleep;
};

// Reuses the hit set-up, which is built afresh for each case, so a piece removed in one case is
// back in the next.
class BadmintonCatchTest : public BadmintonHitTest,
                           public ::testing::WithParamInterface<CatchCase> {};

TEST_P(BadmintonCatchTest, DoesWhatItsPiecesAllow) {
    const CatchCase& c = GetParam();
    if (!c.withHitPoint) striker->hitPoint = nullptr;
    // The striker stands at (1, kH, 2) without rotation, so the local offset (0.5, 1.2, 0.3) is
    // simply added.
    const Vec3 hitPointAt = {1.5f, kH + 1.2f, 2.3f};  // the striker's hit point, in the world
    const Vec3 shuttleAt = shuttle->transform().position();

    // The body is passed separately from its shuttle. In the no_body case the shuttle still owns
    // one, but the catch is not told about it and must leave it awake.
    const bool placed = striker->catchShuttle(c.withShuttle ? shuttle : nullptr,
                                              c.withBody ? body : nullptr, c.sleep);

    // Placing needs the shuttle and the hit point but no body, so no_body still returns true.
    // Without a hit point the result is false, yet the body is put to sleep all the same.
    EXPECT_EQ(placed, c.withShuttle && c.withHitPoint);
    expectNear(striker->forceDirection->transform().position(), pos());
    expectNear(shuttle->transform().position(), placed ? hitPointAt : shuttleAt);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->isSleeping(), c.withBody && c.sleep);
    // The catch is only the catch: the turn and the target stay for the caller.
    EXPECT_TRUE(striker->myTurn);
    EXPECT_FALSE(other->myTurn);
    EXPECT_TRUE(gm->hitAudioSource->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Pieces, BadmintonCatchTest,
                         ::testing::Values(CatchCase{"everything_asleep", true, true, true, true},
                                           CatchCase{"everything_awake", true, true, true, false},
                                           CatchCase{"no_hit_point", true, true, false, true},
                                           CatchCase{"no_body", true, false, true, true},
                                           CatchCase{"no_shuttle", false, false, true, true}),
                         [](const ::testing::TestParamInfo<CatchCase>& info) {
                             return std::string(info.param.why);
                         });

// The striker's animation controller is looked up again whenever the scene's structure
// changes: one found on a model below, a new parent, a destroyed one, one added later.
TEST_F(BadmintonTest, AnimationFollowsTheObjectTree) {
    engine::Scene& scene = engine.scene();
    AnimationController* own = striker->gameObject().getComponent<AnimationController>();
    ASSERT_EQ(striker->animation(), own);
    engine::GameObject& bare = scene.createObject("Bare");
    auto* plain = &bare.addComponent<TestStriker>();
    // Asking before each change matters: it gives the striker a null or a pointer it could have
    // kept, and the next check proves that the old answer was dropped.
    EXPECT_EQ(plain->animation(), nullptr);
    engine::GameObject& model = scene.createObject("Model");
    auto* below = &model.addComponent<AnimationController>();
    EXPECT_EQ(plain->animation(), nullptr) << "not below it yet";
    model.setParent(&bare);
    EXPECT_EQ(plain->animation(), below);
    // The model still exists but is no longer below the striker, so its controller must not be
    // found.
    model.setParent(nullptr);
    EXPECT_EQ(plain->animation(), nullptr);
    model.setParent(&bare);
    EXPECT_EQ(plain->animation(), below);
    scene.destroy(model);
    engine.advance(1.0f / 60);  // destruction happens at the end of the frame
    EXPECT_EQ(plain->animation(), nullptr);
    auto* later = &bare.addComponent<AnimationController>();
    EXPECT_EQ(plain->animation(), later);
    // The changes around the other object must not disturb a striker whose own tree stayed the
    // same.
    EXPECT_EQ(striker->animation(), own);
}

}  // namespace
}  // namespace velmora
