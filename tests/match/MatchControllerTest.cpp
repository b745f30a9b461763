// The match controller: the point award, the match end at 10, the game-point notice, the
// two serve hand-overs and their timings, the new-match reset, the turn hand-over a shot
// makes void, and the restart.
#include <gtest/gtest.h>

#include "match/MatchCourtFixture.h"
#include "match/ShotTimeActivator.h"
#include "match/SimpleActionExample.h"

namespace velmora::test {
namespace {

class MatchControllerTest : public MatchCourtFixture {
protected:
    // Counts the sequences the scheduler holds for the controller: 1 while a serve hand-over is
    // pending, 0 when none is. The turn hand-over that start leaves waiting is not counted, since
    // the count is 0 right after set-up.
    std::size_t controllerSequences() { return engine.scheduler().sequenceCount(*gm); }
    bool animIs(Badminton& striker, const char* parameter) {
        return striker.gameObject().getComponent<engine::Animator>()->getBool(parameter);
    }
    // Serve spots lie at y 3, but strikers keep their own fixed height, so a striker's expected
    // position takes x and z from the spot and y from kStrikerHeight.
    static engine::Vec3 flat(engine::Vec3 p) { return {p.x, Badminton::kStrikerHeight, p.z}; }
};

TEST_F(MatchControllerTest, APointCheersAndPutsBothStrikersToIdle) {
    // Each striker is given some other motion first, so that the point has something to put back
    // to idle.
    player->animation()->run();
    opponent->animation()->shotFromLeft();
    land(*opponentSideFloor);
    EXPECT_TRUE(cheer->isPlaying());
    EXPECT_TRUE(animIs(*player, "backToIdle"));
    EXPECT_TRUE(animIs(*opponent, "backToIdle"));
    EXPECT_EQ(controllerSequences(), 1u);
}

TEST_F(MatchControllerTest, AnUnknownLoserStartsNoHandOver) {
    // The loser is passed by name, and this one matches neither side.
    gm->foulFrom("nobody");
    EXPECT_EQ(controllerSequences(), 0u);
}

struct MatchEndCase {
    const char* name;
    int playerBefore;
    int opponentBefore;
    bool landOnPlayerSide;
};

TEST_F(MatchControllerTest, ReachingTenEndsTheMatchWithNoHandOverAndTheGateShut) {
    // Ten points win outright: from 9-9 the next point ends the match, with no two-point lead
    // needed.
    const MatchEndCase cases[] = {
        {"player 9 to 10", 9, 3, false},
        {"opponent 9 to 10", 2, 9, true},
        {"player wins from 9-9", 9, 9, false},
        {"opponent wins from 9-9", 9, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting opens the gate that the previous case left shut. It also zeroes the scores,
        // so the case's scores have to be set after it.
        gm->restart_button();
        GameManager::playerScore = c.playerBefore;
        GameManager::opponentScore = c.opponentBefore;
        Player::hit_value = 0;
        Player::player_hit = true;
        // Restarting left the shuttle held. It is freed here, so that finding it kinematic later
        // would prove a hand-over ran, and it hangs high without gravity so that it cannot drop
        // into a landing volume during the six seconds.
        ballBody->setKinematic(false);
        ball->transform().setPosition({0.0f, 20.0f, 0.0f});
        ballBody->setUseGravity(false);

        land(c.landOnPlayerSide ? *playerSideFloor : *opponentSideFloor);
        // At the match end the exchange is cleared within the landing call itself, not a second
        // later as after an ordinary point.
        EXPECT_EQ(controllerSequences(), 0u);
        EXPECT_EQ(Player::hit_value, 1);
        EXPECT_FALSE(Player::player_hit);
        EXPECT_FALSE(gamePlayUI->activeSelf());

        // Six seconds outlast the longest hand-over, 5.5 s for an opponent's serve with the
        // notice, so one started by mistake would have shown itself by now.
        step(6 * 60);
        EXPECT_TRUE(gm->isPaused);
        EXPECT_FALSE(notice->activeSelf());
        EXPECT_FALSE(ballBody->isKinematic()) << "no hand-over may hold the shuttle";
        EXPECT_EQ(opponent->checkTrigValue, 0) << "the opponent must not serve";
        ballBody->setUseGravity(true);
    }
}

struct NoticeCase {
    const char* name;
    int playerBefore;
    int opponentBefore;
    bool landOnPlayerSide;
    bool noticeShows;
};

TEST_F(MatchControllerTest, TheGamePointNoticeShowsOnlyForTheWinnerWhoJustReachedNine) {
    // The notice depends on the side that has just scored, not on whether a 9 is on the board: at
    // 9-4 the opponent's fifth point shows nothing, while 8-9 becoming 9-9 does show it.
    const NoticeCase cases[] = {
        {"player reaches 9", 8, 2, false, true},
        {"opponent reaches 9", 1, 8, true, true},
        {"player has 9, opponent reaches 5", 9, 4, true, false},
        {"opponent has 9, player reaches 6", 5, 9, false, false},
        {"opponent reaches 9 against 9", 9, 8, true, true},
        {"player reaches 9 against 9", 8, 9, false, true},
        {"player reaches 8", 7, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm->restart_button();
        GameManager::playerScore = c.playerBefore;
        GameManager::opponentScore = c.opponentBefore;
        land(c.landOnPlayerSide ? *playerSideFloor : *opponentSideFloor);
        // The notice comes up at frame 60 and goes at frame 240 (59 + 1 + 179 + 1), three seconds
        // that the serve hand-over also waits out.
        step(59);
        EXPECT_FALSE(notice->activeSelf());
        step();
        EXPECT_EQ(notice->activeSelf(), c.noticeShows);
        if (c.noticeShows) {
            step(179);
            EXPECT_TRUE(notice->activeSelf());
            step();
            EXPECT_FALSE(notice->activeSelf());
        }
    }
}

struct TimingCase {
    const char* name;
    int playerBefore;
    int opponentBefore;
    bool landOnPlayerSide;  // true: the opponent won the rally and serves
    int releaseFrame;       // frames after the landing until the serve is free or made
};

TEST_F(MatchControllerTest, TheServeHandOverReleasesAtItsExactTime) {
    // The frames add up from the landing: 60 before the court is set up, 180 more if the notice
    // shows, then 1 frame for the player's serve or 90 for the opponent's. The last case is 60 +
    // 180 + 90 = 330.
    const TimingCase cases[] = {
        {"player's serve: 1 s and a frame", 0, 0, false, 61},
        {"player's serve with the notice: 4 s and a frame", 8, 0, false, 241},
        {"opponent's serve: 2.5 s", 0, 0, true, 150},
        {"opponent's serve with the notice: 5.5 s", 0, 8, true, 330},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm->restart_button();
        GameManager::playerScore = c.playerBefore;
        GameManager::opponentScore = c.opponentBefore;
        // Taken as a baseline because earlier cases may have let the opponent hit; the check below
        // needs just one hit more than this.
        const int hitsBefore = opponent->checkTrigValue;
        land(c.landOnPlayerSide ? *playerSideFloor : *opponentSideFloor);
        // Stops one frame short, where the gate must still be shut and no serve made, so a release
        // that comes early fails as surely as a late one.
        step(c.releaseFrame - 1);
        EXPECT_TRUE(gm->isPaused);
        EXPECT_EQ(opponent->checkTrigValue, hitsBefore);
        step();
        EXPECT_FALSE(gm->isPaused);
        // The two sides differ at release: the opponent strikes in the very frame the gate opens,
        // whereas the player is merely given the turn and the shuttle waits for its shot.
        if (c.landOnPlayerSide) {
            // The opponent served at once: its turn passed to the player.
            EXPECT_EQ(opponent->checkTrigValue, hitsBefore + 1);
            EXPECT_FALSE(opponent->myTurn);
            EXPECT_TRUE(player->myTurn);
            EXPECT_FALSE(ballBody->isKinematic());
            EXPECT_GT(ballBody->velocity().length(), 0.0f);
        } else {
            EXPECT_TRUE(player->myTurn);
            EXPECT_FALSE(opponent->myTurn);
            EXPECT_EQ(cameraTarget(), &playerServeSpot());
        }
    }
}

TEST_F(MatchControllerTest, PlayerWinsTheRallyAndIsSetUpToServe) {
    // Turn and body start opposite to the expected result, so that the hand-over itself must set
    // them.
    opponent->myTurn = true;
    player->myTurn = false;
    ballBody->setKinematic(false);
    land(*opponentSideFloor);
    // Frame 60 is when the court is set up, one frame before the gate opens for the player's
    // serve.
    step(60);
    EXPECT_TRUE(ballBody->isKinematic());
    // Index 5 is the opponent's point that doubles as the player's serve spot, so the opponent's
    // chosen point agrees with where the shuttle is placed.
    EXPECT_EQ(opponent->randomIndex, 5);
    EXPECT_EQ(ball->transform().position(), playerServeSpot().transform().position());
    EXPECT_EQ(player->transform().position(), flat(playerServeSpot().transform().position()));
    EXPECT_EQ(opponent->transform().position(), flat(opponentServeSpot().transform().position()));
    EXPECT_TRUE(player->myTurn);
    EXPECT_FALSE(opponent->myTurn);
}

TEST_F(MatchControllerTest, DuringTheOpponentsHandOverTheCameraWatchesThePlayersServeSpot) {
    // Aimed elsewhere first, so that the switch to the serve spot at frame 60 is visible.
    camera->target = &opponent->gameObject();
    land(*playerSideFloor);
    step(59);
    EXPECT_EQ(cameraTarget(), &opponent->gameObject());
    // From the set-up at frame 60 through frame 149 the camera must stay put; the step after the
    // loop is frame 150, when the opponent serves.
    for (int frame = 60; frame < 150; ++frame) {
        step();
        ASSERT_EQ(cameraTarget(), &playerServeSpot()) << "frame " << frame;
    }
    // The opponent placed on its serve spot with the shuttle, the player on its own.
    step();
    EXPECT_EQ(opponent->transform().position(), flat(opponentServeSpot().transform().position()));
    // Index 8 is the player's point that serves as the opponent's serve spot, the mirror of the
    // opponent's index 5 when the player serves.
    EXPECT_EQ(player->randomIndex, 8);
    // Now the serve has gone toward one of the opponent's points.
    EXPECT_EQ(cameraTarget(), opponent->targetPoint(opponent->randomIndex));
}

TEST_F(MatchControllerTest, NewMatchResetsTheCourtAndGivesTheTurnTwoSecondsLater) {
    GameManager::playerScore = 4;
    GameManager::opponentScore = 7;
    playerScoreTxt->text = "4";
    opponentScoreTxt->text = "7";
    gm->isPaused = true;
    // Left at half speed, the clock would count only one second in the 120 frames stepped below,
    // and the turn would come late.
    engine.time().timeScale = 0.5f;
    ShotTimeActivator::readyToShot = false;
    Player::hit_value = 0;
    Player::player_hit = false;
    ballBody->setKinematic(false);
    player->myTurn = false;  // as the previous match left them
    opponent->myTurn = true;

    // No frame is stepped before the checks that follow: the reset does all of this within the
    // call, and only the turn waits.
    gm->resetMethod();
    EXPECT_EQ(Player::hit_value, 1);
    // The reset leaves player_hit true, whereas restart_button leaves it false.
    EXPECT_TRUE(Player::player_hit);
    EXPECT_TRUE(ballBody->isKinematic());
    EXPECT_EQ(GameManager::playerScore, 0);
    EXPECT_EQ(GameManager::opponentScore, 0);
    EXPECT_EQ(playerScoreTxt->text, "0");
    EXPECT_EQ(opponentScoreTxt->text, "0");
    EXPECT_FALSE(pauseDialog->activeSelf());
    EXPECT_FALSE(youWinDialog->activeSelf());
    EXPECT_FALSE(youLoseDialog->activeSelf());
    EXPECT_EQ(opponent->randomIndex, 5);
    EXPECT_EQ(player->randomIndex, 8);
    EXPECT_EQ(ball->transform().position(), playerServeSpot().transform().position());
    EXPECT_EQ(player->transform().position(), flat(playerServeSpot().transform().position()));
    EXPECT_EQ(opponent->transform().position(), flat(opponentServeSpot().transform().position()));
    EXPECT_FALSE(gm->isPaused);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(ShotTimeActivator::readyToShot);
    EXPECT_TRUE(gamePlayUI->activeSelf());

    // At 1/60 s a frame the turn is due at frame 120; until then both strikers keep the turns the
    // previous match left them.
    step(119);
    EXPECT_FALSE(player->myTurn);
    EXPECT_TRUE(opponent->myTurn);
    step();
    EXPECT_TRUE(player->myTurn);
    EXPECT_FALSE(opponent->myTurn);
}

TEST_F(MatchControllerTest, ResetShowsTheMatchScreenOnlyWhenTheMainMenuIsHidden) {
    for (const bool menuShowing : {false, true}) {
        SCOPED_TRACE(menuShowing ? "main menu showing" : "main menu hidden");
        mainMenu->setActive(menuShowing);
        // Set to the opposite of what the reset should leave, so that each case needs a real
        // change.
        gamePlayUI->setActive(menuShowing);
        gm->resetMethod();
        EXPECT_EQ(gamePlayUI->activeSelf(), !menuShowing);
    }
}

TEST_F(MatchControllerTest, ResetAbandonsAPendingHandOver) {
    land(*playerSideFloor);  // the opponent would serve at 2.5 s
    // Half a second in, the hand-over is still in its first wait and has not touched the court.
    step(30);
    gm->resetMethod();
    EXPECT_EQ(controllerSequences(), 0u);
    // Five seconds go well past the 2.5 s at which the abandoned hand-over would have served, so a
    // serve that was not cancelled would move the shuttle and raise the hit count.
    step(5 * 60);
    EXPECT_EQ(opponent->checkTrigValue, 0);
    EXPECT_EQ(ball->transform().position(), playerServeSpot().transform().position());
    EXPECT_TRUE(ballBody->isKinematic());
}

TEST_F(MatchControllerTest, RestartLetsThePlayerServeAtOnce) {
    engine::GameObject& court = engine.scene().createObject("court");
    engine::GameObject& net = engine.scene().createObject("net");
    court.setActive(false);
    net.setActive(false);
    gm->allgameplayobjects = {&court, &net};
    GameManager::playerScore = 6;
    Player::player_hit = true;
    player->myTurn = false;
    opponent->myTurn = true;

    gm->restart_button();
    EXPECT_TRUE(court.activeSelf());
    EXPECT_TRUE(net.activeSelf());
    // Checked without stepping a frame: unlike a plain reset, which hands over the turn after 2 s,
    // the restart gives it within the call.
    EXPECT_TRUE(player->myTurn);
    EXPECT_FALSE(opponent->myTurn);
    EXPECT_FALSE(Player::player_hit);
    EXPECT_EQ(Player::hit_value, 1);
    EXPECT_EQ(GameManager::playerScore, 0);
    EXPECT_EQ(ball->transform().position(), playerServeSpot().transform().position());
}

// The turn hand-over a reset schedules for 2 s later must not undo a shot made before it
// came: the serve gave the turn to the opponent, who would otherwise stop dead mid-rally.
TEST_F(MatchControllerTest, AShotMadeAfterAResetMakesItsTurnHandOverVoid) {
    struct Case {
        const char* name;
        bool playerHadTheTurn;  // as the previous match left the turns
        int secondResetFrame;   // a second reset this many frames after the first, or -1
        int shotFrame;          // the serve this many frames after the first reset, or -1
        bool bySwipe;
        bool playerTurnAtTheEnd;
    };
    // A shot voids the hand-overs scheduled before it and no later ones. With resets at frames 0
    // and 60 the turns are due at 120 and 180: a serve at 90 voids both, while a serve at 30 voids
    // the first and the second still runs at 180, inside the 240 frames stepped.
    const Case cases[] = {
        {"no shot: the turn comes after 2 s", false, -1, -1, false, true},
        {"a swipe serve at 1 s, the previous match's turn the opponent's", false, -1, 60, true,
         false},
        {"a button serve at 1 s on the player's turn", true, -1, 60, false, false},
        {"a serve between two resets voids both hand-overs", true, 60, 90, true, false},
        {"a serve before a second reset voids only the first", true, 60, 30, true, true},
    };
    // Otherwise that hand-over, due at frame 120, would still be waiting when the first case
    // starts.
    step(121);  // the start's own hand-over has run
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->myTurn = c.playerHadTheTurn;
        opponent->myTurn = !c.playerHadTheTurn;
        // Slowed from the fixture's 4, so that the opponent is still on its way to the shot's
        // point when the four seconds are over.
        opponent->speed_Player.assign(15, 0.2f);
        gm->resetMethod();
        for (int frame = 0; frame < 4 * 60; ++frame) {
            if (frame == c.secondResetFrame) gm->resetMethod();
            if (frame == c.shotFrame) {
                engine.random().scriptInts({0});  // the straight set's first point, 7
                SimpleActionExample::DragAngle = 90.0f;
                if (c.bySwipe)
                    player->shootq();
                else
                    player->shoot("straight");
                ASSERT_FALSE(player->myTurn);
                ballBody->setKinematic(true);  // held in the air: no landing ends the rally
            }
            step();
        }
        EXPECT_EQ(player->myTurn, c.playerTurnAtTheEnd);
        // Paired with the check above, this makes sure that exactly one striker holds the turn.
        EXPECT_NE(opponent->myTurn, c.playerTurnAtTheEnd);
        if (!c.playerTurnAtTheEnd) {
            // The opponent still runs toward the shot's point after the stale hand-over's time.
            const engine::Vec3 before = opponent->transform().position();
            step(30);
            EXPECT_GT(engine::distance(before, opponent->transform().position()), 0.05f);
        }
    }
}

TEST_F(MatchControllerTest, ACallOfTheTurnHandOverWithNonePendingGivesTheTurnAtOnce) {
    step(121);
    player->myTurn = false;
    opponent->myTurn = true;
    // Nothing is waiting at this point, so noting a shot has nothing to void, and it must not
    // block the direct call that follows.
    gm->noteShot();
    // Called through the controller's table of named operations, which takes effect at once
    // instead of after 2 s.
    gm->operations().find("callMyTurnDelay")->call({});
    EXPECT_TRUE(player->myTurn);
    EXPECT_FALSE(opponent->myTurn);
}

TEST_F(MatchControllerTest, StartIsANewMatchAndItsTurnHandOverRunsByName) {
    // The fixture's first frame ran start: the turn comes 2 s after it.
    step(119);
    EXPECT_FALSE(player->myTurn);
    step();
    EXPECT_TRUE(player->myTurn);
    EXPECT_TRUE(gm->operations().find("callMyTurnDelay"));
    // Both static pointers must lead to the same controller, whichever of them other code reads.
    EXPECT_EQ(GameManager::instance, gm);
    EXPECT_EQ(GameManager::gameMangaerScript, gm);
}

}  // namespace
}  // namespace velmora::test
