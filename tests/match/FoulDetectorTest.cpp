// Landings: which side scores, the rally gate, the shuttle-only rule and delayAdd.
#include <gtest/gtest.h>

#include "match/FoulDetector.h"
#include "match/MatchCourtFixture.h"

namespace velmora::test {
namespace {

class FoulDetectorTest : public MatchCourtFixture {};

struct LandingCase {
    const char* name;
    bool playerSideVolume;
    int playerScore;
    int opponentScore;
};

TEST_F(FoulDetectorTest, LandingScoresForTheOtherSideAndClosesTheGate) {
    const LandingCase cases[] = {
        {"on the player's half the opponent scores", true, 0, 1},
        {"on the opponent's half the player scores", false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first landing leaves the score at 0:1 and the gate shut. Without this reset the
        // second landing would be ignored and the case would read 0:1 instead of 1:0.
        gm->resetMethod();
        land(c.playerSideVolume ? *playerSideFloor : *opponentSideFloor);
        EXPECT_EQ(GameManager::playerScore, c.playerScore);
        EXPECT_EQ(GameManager::opponentScore, c.opponentScore);
        EXPECT_EQ(playerScoreTxt->text, std::to_string(c.playerScore));
        EXPECT_EQ(opponentScoreTxt->text, std::to_string(c.opponentScore));
        EXPECT_TRUE(gm->isPaused);
    }
}

TEST_F(FoulDetectorTest, ABounceIntoASecondVolumeScoresOnceForTheFirst) {
    // This landing shuts the gate by setting isPaused, which is why the next one, in the same
    // frame, cannot take the score from 1:0 to 1:1.
    land(*opponentSideFloor);
    land(*playerSideFloor);
    EXPECT_EQ(GameManager::playerScore, 1);
    EXPECT_EQ(GameManager::opponentScore, 0);
}

TEST_F(FoulDetectorTest, AFallingShuttleThroughTwoVolumesScoresOnceThroughThePhysics) {
    // A second, player-side volume right below the opponent's floor: the shuttle falls
    // through both within the first second, before the hand-over holds it.
    engine::GameObject& lower = engine.scene().createObject("lowerVolume");
    // The opponent's floor spans y -0.25 to 0.25 and this box -1.25 to -0.75, so the two do not
    // overlap and are entered one after the other.
    lower.transform().setPosition({0.0f, -1.0f, 5.0f});
    auto& box = lower.addComponent<engine::BoxCollider>();
    box.setSize({6.0f, 0.5f, 6.0f});
    box.setTrigger(true);
    lower.addComponent<FoulDetector>().isPlayerSide = true;

    ball->transform().setPosition({0.0f, 1.0f, 5.0f});
    ballBody->setKinematic(false);
    ballBody->setVelocity({0.0f, -1.0f, 0.0f});
    // Fifty frames end before the hand-over at frame 60, which would make the body kinematic and
    // stop the fall.
    for (int i = 0; i < 50 && ball->transform().position().y > -2.0f; ++i) step();
    ASSERT_LT(ball->transform().position().y, -1.5f)
        << "the shuttle did not fall through both volumes";
    EXPECT_EQ(GameManager::playerScore, 1);
    EXPECT_EQ(GameManager::opponentScore, 0);
}

TEST_F(FoulDetectorTest, OnlyTheShuttleScoresAndOnlyWhileTheGateIsOpen) {
    engine::GameObject& racket = engine.scene().createObject("Racket");
    auto& racketCollider = racket.addComponent<engine::SphereCollider>();
    // The racket enters as a collider other than the shuttle's, so neither the score nor the gate
    // may change.
    opponentSideFloor->onTriggerEnter(racketCollider);
    EXPECT_EQ(GameManager::playerScore, 0);
    EXPECT_FALSE(gm->isPaused);

    gm->isPaused = true;
    land(*opponentSideFloor);
    EXPECT_EQ(GameManager::playerScore, 0);
    EXPECT_EQ(playerScoreTxt->text, "0");
}

TEST_F(FoulDetectorTest, DelayAddClearsTheExchangeAfterOneSecond) {
    // Both values start opposite to what delayAdd leaves, so the change at frame 60 can be seen. A
    // landing that ends the match makes the same change at once.
    Player::hit_value = 0;
    Player::player_hit = true;
    land(*opponentSideFloor);
    step(59);
    EXPECT_EQ(Player::hit_value, 0);
    EXPECT_TRUE(Player::player_hit);
    step();
    EXPECT_EQ(Player::hit_value, 1);
    EXPECT_FALSE(Player::player_hit);
}

}  // namespace
}  // namespace velmora::test
