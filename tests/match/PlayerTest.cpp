// The player's striker: the button shot and its refusals, the "left" shot's differences,
// the power-dependent target sets, the swipe shot with its angle bands, missing turn test
// and tutorial end, the refused launch, the zone entry and exit, the shot window and the
// tutorial freezes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/SavedProgress.h"
#include "match/Ballistics.h"
#include "match/MatchCourtFixture.h"
#include "match/Player.h"
#include "match/ShotTimeActivator.h"
#include "match/SimpleActionExample.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/prefs/Preferences.h"

namespace velmora::test {
namespace {

// Shared setup for both ways of shooting: the button call, which takes a direction name, and the
// swipe call, which reads a drag angle. Each test starts with an open window, an open gate and the
// player's turn. The factor table and the power slider are filled with known values, so target,
// pitch and launch can be worked out by hand.
class PlayerTest : public MatchCourtFixture {
protected:
    void SetUp() override {
        MatchCourtFixture::SetUp();
        gm->restart_button();  // gate and window open, the player's turn at once
        // A launch sets a velocity that the tests read back and let gravity change, so the body
        // has to be dynamic.
        ballBody->setKinematic(false);
        marker = &engine.scene().createObject("forceDirection");
        player->forceDirection = marker;
        // Distinct factors on the point the player stands on (the opponent's point 5).
        std::vector<float>& table =
            opponent->targetPoint(5)->getComponent<TargetForceArray>()->taregetForceArray;
        // The player's target index picks the entry, so with a different factor in each slot a
        // launch or pitch taken from the wrong target shows up as a wrong number.
        for (int i = 0; i < 15; ++i) table[static_cast<std::size_t>(i)] = factor(i);
        powerSlider = &engine.scene().createObject("power").addComponent<engine::Slider>();
        powerSlider->minValue = 50.0f;
        powerSlider->maxValue = 100.0f;
        // Power 50 selects the narrow target sets, which the scripted draws in the tests below
        // index into.
        powerSlider->setValue(50.0f);
        gm->power = powerSlider;
    }

    // Runs from 0.6 at point 0 to 1.3 at point 14 in steps of 0.05; point 8, for example, has 1.0.
    static float factor(int i) { return 0.6f + 0.05f * static_cast<float>(i); }

    // Everything a button shot needs.
    void open() {
        // An accepted shot hands the turn to the opponent, so a test that shoots repeatedly by
        // button calls this before each shot.
        ShotTimeActivator::readyToShot = true;
        gm->isPaused = false;
        player->myTurn = true;
    }

    // Recomputes the ballistic velocity from where the player stands now, so it has to be called
    // before a step can move the player or change the shuttle's velocity.
    void expectLaunchedToward(int i, float f) const {
        const engine::Vec3 expected =
            player->BallisticVel(*player->targetPoint(i), player->shootAngle) * f;
        const engine::Vec3 v = ballBody->velocity();
        EXPECT_FLOAT_EQ(v.x, expected.x);
        EXPECT_FLOAT_EQ(v.y, expected.y);
        EXPECT_FLOAT_EQ(v.z, expected.z);
    }

    bool animating(const char* parameter) const {
        return player->gameObject().getComponent<engine::Animator>()->getBool(parameter);
    }

    engine::GameObject* marker = nullptr;
    engine::Slider* powerSlider = nullptr;
    // Has to come before the scope below, which refers to it and must be destroyed first.
    engine::LogSink log;
    engine::ScopedLogSink logScope{log};
};

// The exchange and tutorial fields are static, so creating any player resets them for the existing
// one too. They are filled with wrong values first so that the reset can be seen.
TEST_F(PlayerTest, CreationSetsTheExchangeAndTutorialStateAndTakesTheControllersShuttle) {
    Player::hit_value = 5;
    Player::player_hit = true;
    Player::straight_bool = Player::right_bool = Player::left_bool = Player::switch_bool = true;
    engine::GameObject& o = engine.scene().createObject("Player2");
    // Start-up code runs on activation, so the counter set below is in place before the new player
    // gets the chance to clear it.
    o.setActive(false);
    auto& fresh = o.addComponent<Player>();
    fresh.counterTut = 3;
    o.setActive(true);

    EXPECT_EQ(Player::hit_value, 1);
    EXPECT_FALSE(Player::player_hit);
    EXPECT_FALSE(Player::straight_bool || Player::right_bool || Player::left_bool ||
                 Player::switch_bool);
    EXPECT_EQ(fresh.counterTut, 0);
    EXPECT_EQ(fresh.ball.get(), ball);
}

// The state dump reads the class-wide fields under these keys, and the one reset returns
// them to the values a fresh player starts with.
TEST_F(PlayerTest, ClassWideFieldsAreListedUnderTheirDumpKeysAndResetToTheirStart) {
    // Pairs a dump key with the address of the field it must lead to.
    struct Listed {
        const char* key;
        engine::FieldPtr field;
    };
    const Listed listed[] = {
        {"Player.hit_value", &Player::hit_value},
        {"Player.player_hit", &Player::player_hit},
        {"Player.straight_bool", &Player::straight_bool},
        {"Player.right_bool", &Player::right_bool},
        {"Player.left_bool", &Player::left_bool},
        {"Player.switch_bool", &Player::switch_bool},
    };
    const auto& entries = engine::ClassFields::instance().entries();
    for (const Listed& l : listed) {
        SCOPED_TRACE(l.key);
        // Looked up by name, so the test does not depend on the order of registration.
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& e) { return e.name == l.key; });
        // Stops here when the key is missing, because the lines below dereference the iterator and
        // the optional.
        ASSERT_NE(it, entries.end());
        ASSERT_TRUE(it->field.has_value());
        // Compares addresses, not values: two bool fields with swapped keys would look alike as
        // long as both are false.
        EXPECT_EQ(*it->field, l.field);
    }

    Player::hit_value = 7;
    Player::player_hit = true;
    Player::straight_bool = Player::right_bool = Player::left_bool = Player::switch_bool = true;
    engine::ClassFields::instance().resetAll();
    EXPECT_EQ(Player::hit_value, 1);
    EXPECT_FALSE(Player::player_hit);
    EXPECT_FALSE(Player::straight_bool || Player::right_bool || Player::left_bool ||
                 Player::switch_bool);
}

// The reference case for an accepted button shot. State is first moved away from what the shot
// should leave behind: shuttle elsewhere, time stopped, gravity off. Each step of the shot
// therefore has a visible effect.
TEST_F(PlayerTest, AnAcceptedStraightShotRunsEveryStep) {
    ball->transform().setPosition({9.0f, 9.0f, 9.0f});
    engine.time().timeScale = 0.0f;
    ballBody->setUseGravity(false);
    Player::hit_value = 1;
    engine.random().scriptInts({1});  // the second of {7, 8}

    player->shoot("straight");

    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(ballBody->useGravity());
    // An accepted button shot counts one hit; the swipe shot and the refused presses tested
    // further down do not.
    EXPECT_EQ(Player::hit_value, 2);
    EXPECT_EQ(marker->transform().position(), player->transform().position());
    EXPECT_FALSE(ballBody->isKinematic());
    EXPECT_EQ(ball->transform().position(), player->hitPoint->transform().position());
    EXPECT_EQ(player->randomIndex, 8);
    // The player's pitch is half the factor without the opponent's 0.2 offset, here 1.0 * 0.5 =
    // 0.5.
    EXPECT_FLOAT_EQ(hitAudio->pitch, factor(8) * 0.5f);
    EXPECT_TRUE(hitAudio->isPlaying());
    EXPECT_EQ(hitAudio->transform().position(), player->transform().position());
    expectLaunchedToward(8, factor(8));
    EXPECT_FALSE(player->myTurn);
    EXPECT_TRUE(opponent->myTurn);
    EXPECT_EQ(trail->gradient, player->gradientColor);
    EXPECT_EQ(cameraTarget(), &player->gameObject());
    EXPECT_TRUE(animating("shotFromLeft"));
    // The turn messages belong to the left shot alone, so a straight one must not write them.
    EXPECT_FALSE(log.contains("when your turn in left"));

    // BackToIdleSequence: the shot pose for 0.4 s, then idle.
    step(23);
    EXPECT_TRUE(animating("shotFromLeft"));
    step(2);
    EXPECT_TRUE(animating("backToIdle"));
}

// One refused press with the three conditions it meets. In the first three rows a single condition
// fails; in the last two all are met and the direction name is at fault.
struct RefusalCase {
    const char* why;
    const char* param;
    bool readyToShot;
    bool isPaused;
    bool myTurn;
    bool pressCounts;  // the press sets time scale 1 and gravity on
};

// A press has two stages. A known direction first restores time and gravity, then the window, gate
// and turn decide about the shot. An unknown name does neither, and since the match is
// case-sensitive, "Left" counts as unknown.
TEST_F(PlayerTest, ARefusedButtonShotStillSetsTimeScaleAndGravityButAnUnknownDirectionDoesNothing) {
    const RefusalCase cases[] = {
        {"window closed", "straight", false, false, true, true},
        {"rally settling", "right", true, true, true, true},
        {"not our turn", "left", true, false, false, true},
        {"unknown direction", "up", true, false, true, false},
        {"wrong case", "Left", true, false, true, false},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.why);
        ShotTimeActivator::readyToShot = c.readyToShot;
        gm->isPaused = c.isPaused;
        player->myTurn = c.myTurn;
        // Kept opposite to the player's flag, so each row describes a state that can occur in a
        // rally.
        opponent->myTurn = !c.myTurn;
        // These values are reset in every round to ones that a shot or a press would change, so no
        // row can pass on what the previous one left.
        player->randomIndex = 4;
        Player::hit_value = 1;
        engine.time().timeScale = 0.0f;
        ballBody->setUseGravity(false);
        ballBody->setVelocity({1.0f, 2.0f, 3.0f});
        const engine::Vec3 at = ball->transform().position();

        player->shoot(c.param);

        EXPECT_EQ(engine.time().timeScale, c.pressCounts ? 1.0f : 0.0f);
        EXPECT_EQ(ballBody->useGravity(), c.pressCounts);
        // From here on nothing may differ from before the press: no hit counted, no new target, no
        // change of turn, no catch and no launch.
        EXPECT_EQ(Player::hit_value, 1);
        EXPECT_EQ(player->randomIndex, 4);
        EXPECT_EQ(player->myTurn, c.myTurn);
        EXPECT_EQ(ballBody->velocity(), (engine::Vec3{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(ball->transform().position(), at);
    }
}

// The first message is written before the turn is tested and the second after it, so a refused
// press leaves one line and an accepted one leaves both.
TEST_F(PlayerTest, TheLeftShotLogsAroundTheTurnTest) {
    // Keeps the lines containing the text that both messages share, so other log output cannot
    // disturb the comparison of order and count.
    const auto leftLines = [&] {
        std::vector<std::string> out;
        for (const std::string& line : log.texts())
            if (line.find("when your turn in left") != std::string::npos) out.push_back(line);
        return out;
    };
    player->myTurn = false;
    player->shoot("left");
    EXPECT_EQ(leftLines(), std::vector<std::string>{"when your turn in left before condition"});

    log.clear();
    open();
    player->shoot("left");
    EXPECT_EQ(leftLines(), (std::vector<std::string>{"when your turn in left before condition",
                                                     "when your turn in left"}));
}

// A scripted draw for one direction and the target whose factor the pitch should follow.
struct PitchCase {
    const char* param;
    int draw;            // scripted index into the direction's set at power 50
    int newTarget;       // the point that draw names
    bool previousPitch;  // the pitch comes from the target aimed at before the shot
};

// For the left shot the pitch is taken before the new target is drawn: with the last target at 2
// it is 0.7 * 0.5 = 0.35, while the launch uses point 11 and its factor 1.15. A straight shot to
// point 7 uses 0.95 for both. Drawing earlier in the left shot would change its sound.
TEST_F(PlayerTest, OnlyTheLeftShotPitchesByThePreviousTargetWhileEveryLaunchUsesTheNewOne) {
    const PitchCase cases[] = {
        {"left", 1, 11, true},
        {"straight", 0, 7, false},
        {"right", 3, 5, false},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.param);
        open();
        // Point 2 is none of the new targets below, so the old and new factors always give
        // different pitches.
        player->randomIndex = 2;  // the previous shot's target
        engine.random().scriptInts({c.draw});

        player->shoot(c.param);

        EXPECT_EQ(player->randomIndex, c.newTarget);
        EXPECT_FLOAT_EQ(hitAudio->pitch, factor(c.previousPitch ? 2 : c.newTarget) * 0.5f);
        expectLaunchedToward(c.newTarget, factor(c.newTarget));
    }
}

// The full set of targets that a direction may choose from at one power setting.
struct SetCase {
    const char* direction;
    float power;
    std::set<int> expected;
};

// The outer sets hold three points for straight and six for each side. At exactly 50 the first of
// every three drops out, leaving for example 1, 2, 4 and 5 on the right; the other settings tried,
// from 60 to 100, allow the whole set.
TEST_F(PlayerTest, TargetSetsWidenWhenPowerIsNotExactlyFifty) {
    const SetCase cases[] = {
        {"right", 50.0f, {1, 2, 4, 5}},    {"right", 60.0f, {0, 1, 2, 3, 4, 5}},
        {"straight", 50.0f, {7, 8}},       {"straight", 100.0f, {6, 7, 8}},
        {"left", 50.0f, {10, 11, 13, 14}}, {"left", 70.0f, {9, 10, 11, 12, 13, 14}},
    };
    // A fixed seed makes the sampled sets the same on each run, so a rare miss cannot make the
    // test fail now and then.
    engine.random().seed(7);
    for (const SetCase& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " at " + std::to_string(c.power));
        powerSlider->setValue(c.power);
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            // Without this the second shot would be refused for lack of a turn, and the index
            // would just repeat the first draw.
            open();
            player->shoot(c.direction);
            seen.insert(player->randomIndex);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

// A drag angle in degrees and the targets it may lead to.
struct BandCase {
    float angle;
    std::set<int> expected;  // at power 60; empty: no draw, the last target is kept
};

// Both limits of the middle band belong to it or to the left one: 80 is still left, 80.01 to 100
// is straight, and 100.01 is right. Negative angles match no band, so no draw takes place, yet the
// shot is still made toward the target kept from before.
TEST_F(PlayerTest, SwipeAnglesPickTheSetByBandAndADownwardSwipeRepeatsTheLastTarget) {
    powerSlider->setValue(60.0f);
    const std::set<int> left{9, 10, 11, 12, 13, 14};
    const std::set<int> straight{6, 7, 8};
    const std::set<int> right{0, 1, 2, 3, 4, 5};
    const BandCase cases[] = {
        {0.0f, left},      {45.0f, left},      {80.0f, left},    {80.01f, straight},
        {90.0f, straight}, {100.0f, straight}, {100.01f, right}, {180.0f, right},
        {-10.0f, {}},      {-170.0f, {}},
    };
    constexpr int kLastTarget = 4;
    engine.random().seed(3);
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.angle);
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            // Put back before each shot, so a band that fails to draw would show point 4, which is
            // in neither the left nor the straight set.
            player->randomIndex = kLastTarget;
            SimpleActionExample::DragAngle = c.angle;
            // No reopening is needed between shots here, because the swipe does not look at the
            // turn that the first one gave away.
            player->shootq();
            seen.insert(player->randomIndex);
        }
        EXPECT_EQ(seen, c.expected.empty() ? std::set<int>{kLastTarget} : c.expected);
        // Keeping the index alone could also mean a refusal; the velocity shows that the shuttle
        // was really launched.
        if (c.expected.empty()) expectLaunchedToward(kLastTarget, factor(kLastTarget));
    }
}

// The button shot uses up the turn, and the swipe that follows is accepted all the same. It
// changes the target and the velocity but leaves the hit count at 2 and the turn with the
// opponent.
TEST_F(PlayerTest, TheSwipeShotHasNoTurnTestAndDoesNotCountAsAButtonHit) {
    engine.random().scriptInts({0});
    player->shoot("straight");  // our own hit: the turn passes to the opponent
    ASSERT_FALSE(player->myTurn);
    ASSERT_EQ(Player::hit_value, 2);
    ASSERT_EQ(player->randomIndex, 7);

    // Released while the shuttle is still in the window: launched again.
    SimpleActionExample::DragAngle = 30.0f;
    // At power 50 the left set is 10, 11, 13, 14, so index 2 gives point 13. Its factor is 1.25
    // and the expected pitch 0.625.
    engine.random().scriptInts({2});
    player->shootq();

    EXPECT_EQ(player->randomIndex, 13);
    expectLaunchedToward(13, factor(13));
    EXPECT_FLOAT_EQ(hitAudio->pitch, factor(13) * 0.5f);
    EXPECT_EQ(Player::hit_value, 2);
    EXPECT_FALSE(player->myTurn);
    EXPECT_TRUE(opponent->myTurn);
}

// Each round closes one of the two conditions and leaves the other open, so each is shown to
// refuse the shot by itself.
TEST_F(PlayerTest, TheSwipeShotIsRefusedOnlyByTheWindowAndTheGate) {
    for (const bool closeWindow : {true, false}) {
        SCOPED_TRACE(closeWindow ? "window closed" : "rally settling");
        ShotTimeActivator::readyToShot = !closeWindow;
        gm->isPaused = !closeWindow;
        engine.time().timeScale = 0.0f;
        ballBody->setUseGravity(false);
        player->randomIndex = 4;
        SimpleActionExample::DragAngle = 90.0f;

        player->shootq();

        // The release restarts stopped time before the refusal, just as a press does.
        EXPECT_EQ(engine.time().timeScale, 1.0f);
        EXPECT_FALSE(ballBody->useGravity());  // only the gesture itself switches it on
        // An angle of 90 would have drawn 7 or 8, so an unchanged 4 means the shot stopped before
        // choosing a target.
        EXPECT_EQ(player->randomIndex, 4);
        EXPECT_TRUE(player->myTurn);
    }
}

// An angle of 90 would normally give a point of the straight set, which does not contain 0, so the
// result can only come from the switch.
TEST_F(PlayerTest, TheTestingSwitchSendsEverySwipeShotToPointZero) {
    gm->testing = true;
    SimpleActionExample::DragAngle = 90.0f;
    player->shootq();
    EXPECT_EQ(player->randomIndex, 0);
    expectLaunchedToward(0, factor(0));
}

// The stored tutorial value, whether a button step is still pending, and whether a release should
// end the tutorial.
struct TutorialCase {
    const char* why;
    int forTutorial;
    bool anyStepFlag;
    bool ends;
};

// The tutorial ends only from the stored value 2 with no step flag set; the value then becomes 3
// and the hints are hidden. In the other rows both stay as they were, so a release cannot skip a
// pending step or move another value on.
TEST_F(PlayerTest, TheFirstSwipeReleaseEndsTheSwipeTutorialEvenWhenTheShotIsRefused) {
    const TutorialCase cases[] = {
        {"swipe tutorial on", 2, false, true},
        {"a button step pending", 2, true, false},
        {"no tutorial", 1, false, false},
        {"already over", 3, false, false},
    };
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<engine::GameObject*> hints;
        for (engine::Ref<engine::GameObject>* field :
             {&gm->straight_t, &gm->right_t, &gm->left_t, &gm->switch_t, &gm->swipe_t}) {
            // New hints in each round, because the first row switches its own off and the later
            // rows need them active to show that nothing was hidden.
            engine::GameObject& h = engine.scene().createObject("hint");
            *field = &h;
            hints.push_back(&h);
        }
        engine.prefs().setInt("forTutorial", c.forTutorial);
        Player::left_bool = c.anyStepFlag;
        // With the window closed no shot can follow, so the tutorial has to end ahead of the
        // refusal or independently of it.
        ShotTimeActivator::readyToShot = false;  // the shot itself is refused

        player->shootq();

        EXPECT_EQ(engine.prefs().getInt("forTutorial"), c.ends ? 3 : c.forTutorial);
        for (engine::GameObject* h : hints) EXPECT_EQ(h->activeSelf(), !c.ends);
    }
}

// Player's side of the refused launch, run through both entry points because each must keep the
// turn. If it passed on, the opponent would set off for a shuttle that is only falling.
TEST_F(PlayerTest, AnUnreachableTargetKeepsTheCatchTheTurnAndLetsTheShuttleFall) {
    engine::GameObject& target = *player->targetPoint(7);
    const engine::Vec3 at = player->transform().position();
    target.transform().setPosition({at.x, at.y - 50.0f, at.z + 1.0f});
    // Makes sure that the placement has no finite solution at the fixture's launch angle, so the
    // refusal branch is the one being run.
    ASSERT_FALSE(isFiniteVelocity(player->BallisticVel(target, player->shootAngle)));
    // Both ways of shooting: the button and the swipe (straight band).
    for (const bool bySwipe : {false, true}) {
        SCOPED_TRACE(bySwipe ? "swipe" : "button");
        open();
        // Put to sleep on purpose: the shot itself has to wake the body, or the shuttle would hang
        // at the hit point.
        ballBody->sleep();
        // Index 0 of the straight set at power 50 is point 7, the one moved out of reach; the
        // swipe at 90 degrees draws from the same set.
        engine.random().scriptInts({0});
        SimpleActionExample::DragAngle = 90.0f;

        if (bySwipe)
            player->shootq();
        else
            player->shoot("straight");

        EXPECT_EQ(player->randomIndex, 7);
        // The catch stops the shuttle and the impossible speed is not applied, so it starts
        // falling from rest.
        EXPECT_EQ(ballBody->velocity(), engine::Vec3{});
        const engine::Vec3 caughtAt = player->hitPoint->transform().position();
        EXPECT_EQ(ball->transform().position(), caughtAt);
        EXPECT_TRUE(log.contains("not a number"));
        // No shot was made: the turn stays the player's, the opponent does not set off.
        EXPECT_TRUE(player->myTurn);
        EXPECT_FALSE(opponent->myTurn);
        step(5);
        EXPECT_FALSE(ballBody->isSleeping());
        EXPECT_TRUE(isFiniteVelocity(ballBody->velocity()));
        EXPECT_LT(ballBody->velocity().y, 0.0f);
        EXPECT_LT(ball->transform().position().y, caughtAt.y);
    }
}

// Entry needs both the shuttle and the player's turn, and each is left out once before the
// accepted case. Exit checks the name too, then ends swiping and draws the opponent's speed.
TEST_F(PlayerTest, TheZoneHearsOnlyTheShuttleAndItsExitDrawsTheOpponentsCareerSpeed) {
    engine::GameObject& racket = engine.scene().createObject("Racket");
    auto& racketCollider = racket.addComponent<engine::SphereCollider>();
    gm->opponentSpeeds = {11.0f, 12.0f, 13.0f};
    Player::player_hit = false;

    player->myTurn = false;
    player->onTriggerEnter(*ballCollider);
    EXPECT_FALSE(player->canSwipe || Player::player_hit);
    player->myTurn = true;
    player->onTriggerEnter(racketCollider);
    EXPECT_FALSE(player->canSwipe || Player::player_hit);
    player->onTriggerEnter(*ballCollider);
    EXPECT_TRUE(player->canSwipe && Player::player_hit);

    // Not in the list above, so an unwanted draw on the racket's exit would show.
    opponent->speed = -1.0f;
    player->onTriggerExit(racketCollider);
    EXPECT_TRUE(player->canSwipe);
    EXPECT_EQ(opponent->speed, -1.0f);
    player->onTriggerExit(*ballCollider);
    EXPECT_FALSE(player->canSwipe);
    // Leaving the player's zone does not clear this flag; the timer started by the opponent's zone
    // exit does.
    EXPECT_TRUE(Player::player_hit);
    EXPECT_TRUE(opponent->speed == 11.0f || opponent->speed == 12.0f || opponent->speed == 13.0f);
}

// Opening and closing follow different rules: entry checks for the shuttle, but any collider that
// leaves closes the window. A racket passing through can therefore end the window while the
// shuttle is still inside.
TEST_F(PlayerTest, TheShotWindowOpensForTheShuttleAndClosesForAnyVolume) {
    auto& mesh =
        player->gameObject().addComponent<engine::MeshRenderer>(engine::PrimitiveType::Capsule);
    // Created as a child of the player, since the tint is applied to the mesh on the player and
    // not to the window's own object.
    engine::GameObject& window =
        engine.scene().createObject("ShotTimeActivator", &player->gameObject());
    auto& activator = window.addComponent<ShotTimeActivator>();
    activator.readyToShotColor = {0.0f, 1.0f, 0.0f, 1.0f};
    activator.defaultColor = {0.0f, 0.0f, 1.0f, 1.0f};
    engine::GameObject& racket = engine.scene().createObject("Racket");
    auto& racketCollider = racket.addComponent<engine::SphereCollider>();
    ShotTimeActivator::readyToShot = false;
    // White differs from both window colours, so a change in either direction would be seen.
    mesh.material().color = engine::Color::white();

    activator.onTriggerEnter(racketCollider);
    EXPECT_FALSE(ShotTimeActivator::readyToShot);
    EXPECT_EQ(mesh.material().color, engine::Color::white());

    activator.onTriggerEnter(*ballCollider);
    EXPECT_TRUE(ShotTimeActivator::readyToShot);
    EXPECT_EQ(mesh.material().color, activator.readyToShotColor);

    // The shuttle has not left at this point; the racket's exit alone closes the window and
    // restores the default colour.
    activator.onTriggerExit(racketCollider);
    EXPECT_FALSE(ShotTimeActivator::readyToShot);
    EXPECT_EQ(mesh.material().color, activator.defaultColor);
}

// The hints are called by operation name, as an event in the scene would call them. Each stops
// time and writes the step after its own number: showTut1 writes 2, showTut2 writes 3 and showTut3
// writes 4.
TEST_F(PlayerTest, TutorialHintsFreezeTheGameAndWriteTheirStep) {
    const struct {
        const char* operation;
        int tutorialStep;
    } cases[] = {{"showTut1", 2}, {"showTut2", 3}, {"showTut3", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Time runs again before each call, so every hint has to stop it itself.
        engine.time().timeScale = 1.0f;
        // A name that is not registered makes the call fail here, before the effects are looked
        // at.
        ASSERT_TRUE(player->callOperation(c.operation));
        EXPECT_EQ(engine.time().timeScale, 0.0f);
        EXPECT_EQ(GameManager::thumb_int_tutorials, c.tutorialStep);
    }
}

}  // namespace
}  // namespace velmora::test
