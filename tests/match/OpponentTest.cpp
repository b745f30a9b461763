// The opponent's return: gate and name only, the pair factor, the pitch, the launch and
// its refusal for an unreachable target, the camera, trail and tint; the zone exit and
// its reset timer; the career speed draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "match/Ballistics.h"
#include "match/FloatFormat.h"
#include "match/MatchCourtFixture.h"
#include "match/Opponent.h"
#include "platform/Log.h"

namespace velmora::test {
namespace {

// Shared setup for the return tests, which start with the gate open and the player to hit. They
// call the zone handlers directly instead of flying the shuttle into the trigger, so the effects
// of a return can be checked before any physics step moves the shuttle on.
class OpponentTest : public MatchCourtFixture {
protected:
    void SetUp() override {
        MatchCourtFixture::SetUp();
        gm->restart_button();  // gate open, the player's turn
        // The tests read the launch velocity and later let gravity pull the shuttle down, which a
        // kinematic body would not do.
        ballBody->setKinematic(false);
    }
    // Sets the factor the next return toward opponent point `j` uses (the player stands
    // at its point 8 after the reset).
    void setFactor(int j, float f) {
        // The table sits on the point being aimed at, and the point the other striker stands on
        // picks the entry. Writing any slot but 8 would leave the next launch on its old factor.
        opponent->targetPoint(j)->getComponent<TargetForceArray>()->taregetForceArray[8] = f;
    }
    void enterZone(engine::Collider& c) { opponent->onTriggerEnter(c); }
    // Declared before the scope that refers to it: members are destroyed in reverse order, so the
    // redirection ends while the sink still exists.
    engine::LogSink log;
    engine::ScopedLogSink logScope{log};
};

// Follows one return through its effects: counter, target draw, launch, turn change, camera,
// trail, tint, animation and sound. The turn flag is false beforehand, which shows that a return
// does not depend on it.
TEST_F(OpponentTest, ReturnsTheShuttleEvenWithoutItsOwnTurn) {
    ASSERT_FALSE(opponent->myTurn);
    // The scripted draw makes point 3 the target, the same point whose factor is set on the next
    // line.
    engine.random().scriptInts({3});
    setFactor(3, 1.25f);
    // A known starting gradient, so the comparison below shows that the return replaced it.
    trail->gradient = engine::Gradient::solid(engine::Color::white());

    enterZone(*ballCollider);

    EXPECT_EQ(opponent->checkTrigValue, 1);
    EXPECT_EQ(opponent->randomIndex, 3);
    // The turn ends with the player although it was never the opponent's, so a return sets both
    // flags outright rather than swapping them.
    EXPECT_FALSE(opponent->myTurn);
    EXPECT_TRUE(player->myTurn);
    engine::GameObject& target = *opponent->targetPoint(3);
    // The factor scales the whole ballistic vector, so the direction is kept and the speed grows
    // by a quarter.
    const engine::Vec3 expected = opponent->BallisticVel(target, opponent->shootAngle) * 1.25f;
    const engine::Vec3 v = ballBody->velocity();
    EXPECT_FLOAT_EQ(v.x, expected.x);
    EXPECT_FLOAT_EQ(v.y, expected.y);
    EXPECT_FLOAT_EQ(v.z, expected.z);
    EXPECT_EQ(ball->transform().position(), opponent->hitPoint->transform().position());
    EXPECT_EQ(cameraTarget(), &target);
    const auto lines = log.texts();
    // The number goes through the same formatter as the logged line, so the comparison does not
    // depend on how a float is written out.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "multiplier: " + formatFloat(1.25f)),
              lines.end());
    EXPECT_EQ(trail->gradient, opponent->gradientColor);
    EXPECT_EQ(opponentMesh->material().color, opponent->readyToShotColor);
    EXPECT_TRUE(opponent->gameObject().getComponent<engine::Animator>()->getBool("shotFromLeft"));
    EXPECT_TRUE(player->gameObject().getComponent<engine::Animator>()->getBool("Run"));
    EXPECT_TRUE(hitAudio->isPlaying());
    EXPECT_EQ(hitAudio->transform().position(), opponent->transform().position());

    // A second entry (a shuttle coming back into the zone) is returned again.
    enterZone(*ballCollider);
    EXPECT_EQ(opponent->checkTrigValue, 2);
}

// Each refusal is tried with the other condition met: first the wrong collider with the gate open,
// then the shuttle with the gate closed. The velocity set beforehand would change if either call
// caught or launched the shuttle.
TEST_F(OpponentTest, TheGateAndTheNameStopAReturn) {
    engine::GameObject& racket = engine.scene().createObject("Racket");
    auto& racketCollider = racket.addComponent<engine::SphereCollider>();
    ballBody->setVelocity({1.0f, 2.0f, 3.0f});
    enterZone(racketCollider);
    gm->isPaused = true;
    enterZone(*ballCollider);
    EXPECT_EQ(opponent->checkTrigValue, 0);
    EXPECT_TRUE(player->myTurn);
    EXPECT_EQ(ballBody->velocity(), (engine::Vec3{1.0f, 2.0f, 3.0f}));
}

// Covers the branch where no launch speed exists. The shuttle must still be caught and released
// without a NaN reaching the body, since such a velocity would spoil its position on the next
// step.
TEST_F(OpponentTest, AnUnreachableTargetIsNotLaunchedKeepsTheTurnAndLetsTheShuttleFall) {
    // Far below and close by: the corrected distance is negative, the speed not a number.
    engine::GameObject& target = *opponent->targetPoint(2);
    const engine::Vec3 at = opponent->transform().position();
    target.transform().setPosition({at.x, at.y - 50.0f, at.z - 1.0f});
    // Confirms the precondition: with the fixture's launch angle, this placement really has no
    // finite solution. Otherwise the checks below would be testing an ordinary return.
    ASSERT_FALSE(isFiniteVelocity(opponent->BallisticVel(target, opponent->shootAngle)));
    ASSERT_TRUE(player->myTurn);
    engine.random().scriptInts({2});

    enterZone(*ballCollider);

    const engine::Vec3 v = ballBody->velocity();
    EXPECT_TRUE(isFiniteVelocity(v));
    // The catch leaves the shuttle at rest at the hit point, and the refused launch adds nothing
    // to it.
    EXPECT_EQ(v, engine::Vec3{});
    const engine::Vec3 caughtAt = opponent->hitPoint->transform().position();
    EXPECT_EQ(ball->transform().position(), caughtAt);
    EXPECT_TRUE(log.contains("not a number"));
    // No shot was made: the opponent still has to play the shuttle, the player does not run.
    EXPECT_TRUE(opponent->myTurn);
    EXPECT_FALSE(player->myTurn);
    EXPECT_FALSE(player->gameObject().getComponent<engine::Animator>()->getBool("Run"));
    step(5);
    // A body left at zero velocity could stay asleep and hang in the air; it has to be awake for
    // gravity to act on it.
    EXPECT_FALSE(ballBody->isSleeping());
    EXPECT_TRUE(isFiniteVelocity(ballBody->velocity()));
    EXPECT_LT(ballBody->velocity().y, 0.0f);
    EXPECT_LT(ball->transform().position().y, caughtAt.y);
}

TEST_F(OpponentTest, TheHitPitchFollowsTheFactorAndIsHandedOnEvenWhenNotPositive) {
    for (const float f : {0.2f, 0.4f, 1.0f, 1.6f}) {
        SCOPED_TRACE(f);
        // Opened again in each round, because a step has run since the last return and a closed
        // gate would leave the old pitch in place.
        gm->isPaused = false;
        engine.random().scriptInts({1});
        setFactor(1, f);
        enterZone(*ballCollider);
        EXPECT_FLOAT_EQ(hitAudio->pitch, f * 0.5f - 0.2f);
        if (f <= 0.4f) {
            EXPECT_LE(hitAudio->pitch, 0.0f);
        }
        step();  // the audio layer takes the pitch without a fault
    }
    EXPECT_FALSE(log.contains("exception"));
}

// The tint changes back at once, while the exchange fields wait for the timer. Both fields start
// opposite to their reset values, so the moment of the reset can be seen.
TEST_F(OpponentTest, LeavingTheZoneRestoresTheTintAndClearsTheExchangeAfterHalfASecond) {
    engine::GameObject& racket = engine.scene().createObject("Racket");
    auto& racketCollider = racket.addComponent<engine::SphereCollider>();
    opponentMesh->material().color = opponent->readyToShotColor;
    Player::hit_value = 0;
    Player::player_hit = true;

    // Another collider leaving must not touch the tint, which was set to the ready colour above so
    // that a change would show.
    opponent->onTriggerExit(racketCollider);
    EXPECT_EQ(opponentMesh->material().color, opponent->readyToShotColor);

    opponent->onTriggerExit(*ballCollider);
    EXPECT_EQ(opponentMesh->material().color, opponent->defaultColor);
    // Half a second is 30 steps of a sixtieth: after 29 nothing has changed, and the next step
    // fires the reset.
    step(29);
    EXPECT_EQ(Player::hit_value, 0);
    EXPECT_TRUE(Player::player_hit);
    step();
    EXPECT_EQ(Player::hit_value, 1);
    EXPECT_FALSE(Player::player_hit);
}

// One slider level and the index where its group of three speeds begins.
struct SpeedCase {
    float level;
    int firstEntry;  // -1: no draw
};

// Speeds are 10 to 24 by index, so a drawn value tells which entry it came from: level 70 starts
// at entry 6 and may give 16, 17 or 18. Levels 90 and 100 share the last group, and levels between
// the steps, such as 55, leave the speed alone.
TEST_F(OpponentTest, CareerSpeedIsDrawnFromTheThreeEntriesOfTheMovementLevel) {
    gm->opponentSpeeds.clear();
    for (int i = 0; i < 15; ++i) gm->opponentSpeeds.push_back(10.0f + static_cast<float>(i));
    const SpeedCase cases[] = {{50, 0},  {60, 3},   {70, 6},  {80, 9},
                               {90, 12}, {100, 12}, {55, -1}, {75, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        movementSlider->setValue(c.level);
        // A value outside the table, so that a level without a draw can be told from one with a
        // draw.
        opponent->speed = -1.0f;
        std::set<float> seen;
        // Enough draws for each of the three entries to turn up, so the set comparison catches a
        // missing entry as well as a foreign one.
        for (int i = 0; i < 200; ++i) {
            opponent->drawCareerSpeed();
            seen.insert(opponent->speed);
        }
        if (c.firstEntry < 0) {
            EXPECT_EQ(seen, std::set<float>{-1.0f});
        } else {
            const auto entry = [&](int k) {
                return gm->opponentSpeeds[static_cast<std::size_t>(c.firstEntry + k)];
            };
            EXPECT_EQ(seen, (std::set<float>{entry(0), entry(1), entry(2)}));
        }
    }
}

TEST_F(OpponentTest, HitCountStartsAtZeroWhenCreated) {
    engine::GameObject& o = engine.scene().createObject("Opponent2");
    // Kept inactive while the component is added, so its start-up code waits for the activation
    // below and has to overwrite the 7.
    o.setActive(false);
    auto& fresh = o.addComponent<Opponent>();
    fresh.checkTrigValue = 7;
    o.setActive(true);
    EXPECT_EQ(fresh.checkTrigValue, 0);
}

}  // namespace
}  // namespace velmora::test
