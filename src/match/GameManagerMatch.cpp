// The match part of GameManager: the point award after a landing, the two serve
// hand-over sequences, the new-match reset, the restart and the turn hand-over.
#include <string>

#include "game/GameManager.h"
#include "match/AnimationController.h"
#include "match/Badminton.h"
#include "match/CameraMove.h"
#include "match/Opponent.h"
#include "match/Player.h"
#include "match/ShotTimeActivator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RefHelpers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace velmora {

namespace {

constexpr int kPlayerServeIndex = Badminton::kPlayerServeIndex;
constexpr int kOpponentServeIndex = Badminton::kOpponentServeIndex;
// The skill level a missing slider reads as.
constexpr float kDefaultSkillLevel = 50.0f;
// A new match gives the player the turn this long after the reset, seconds.
constexpr float kTurnHandOverDelay = 2.0f;

using engine::setShown;
using engine::setText;

// Puts a striker on a spot's x and z at the striker height.
void placeStriker(Badminton* striker, const engine::GameObject* spot) {
    if (!striker || !spot) return;
    const engine::Vec3 p = spot->transform().position();
    striker->transform().setPosition({p.x, Badminton::kStrikerHeight, p.z});
}

void setIdle(Badminton* striker) {
    if (!striker) return;
    if (AnimationController* anim = striker->animation()) anim->idle();
}

void followCamera(engine::GameObject* target) {
    if (CameraMove::cameraMoveScript) CameraMove::cameraMoveScript->target = target;
}

void makeKinematic(engine::GameObject* shuttle) {
    if (!shuttle) return;
    if (auto* body = shuttle->getComponent<engine::Rigidbody>()) body->setKinematic(true);
}

void placeShuttle(engine::GameObject* shuttle, const engine::GameObject* spot) {
    if (shuttle && spot) shuttle->transform().setPosition(spot->transform().position());
}

void hideDialogs(Dialogs& dialogs) {
    setShown(dialogs.pauseDialog, false);
    setShown(dialogs.youWinDialog, false);
    setShown(dialogs.youLoseDialog, false);
}

// The serve spots of the current scene; either is null when a striker or its target point
// is missing (a broken scene: the steps that need it are skipped, with one logged line).
struct ServeSpots {
    engine::GameObject* player = nullptr;
    engine::GameObject* opponent = nullptr;
};

ServeSpots serveSpots(const GameManager& gm, const char* step) {
    ServeSpots s;
    if (const Opponent* opp = gm.opponentStriker()) s.player = opp->targetPoint(kPlayerServeIndex);
    if (const Player* pl = gm.playerStriker()) s.opponent = pl->targetPoint(kOpponentServeIndex);
    if (!s.player || !s.opponent || !gm.ball)
        engine::logWarning(std::string("GameManager.") + step +
                           ": shuttle, strikers or serve spots missing; court not placed");
    return s;
}

}  // namespace

// ---- Point award -----------------------------------------------------------------------

void GameManager::foulFrom(const std::string& him) {
    if (engine::AudioSource* cheer = cheeringAudio.get()) cheer->play();
    setIdle(playerStriker());
    setIdle(opponentStriker());

    // Equality with 10, the player's score first; the gate stays shut until a reset.
    if (playerScore == 10) {
        matchWon();
        return;
    }
    if (opponentScore == 10) {
        matchLost();
        return;
    }
    if (him == "player")
        startSequence(playerFoulSequence());
    else if (him == "opponent")
        startSequence(opponentFoulSequence());
}

// The player won the rally and serves next.
engine::Sequence GameManager::opponentFoulSequence() {
    co_await engine::seconds(1.0);
    makeKinematic(ball.get());

    const ServeSpots spots = serveSpots(*this, "opponentFoulSequence");
    Player* pl = playerStriker();
    Opponent* opp = opponentStriker();
    if (opp) opp->randomIndex = kPlayerServeIndex;
    placeShuttle(ball.get(), spots.player);
    placeStriker(pl, spots.player);
    placeStriker(opp, spots.opponent);

    if (opp) opp->myTurn = false;
    if (pl) pl->myTurn = true;

    if (playerScore == 9) {
        setShown(GamePointTextObject, true);
        co_await engine::seconds(3.0);
        setShown(GamePointTextObject, false);
    }
    co_await engine::nextFrame();

    isPaused = false;
    // Looked up again: the scene may have changed during the waits.
    followCamera(serveSpots(*this, "opponentFoulSequence").player);
}

// The opponent won the rally and serves next.
engine::Sequence GameManager::playerFoulSequence() {
    co_await engine::seconds(1.0);
    const ServeSpots spots = serveSpots(*this, "playerFoulSequence");
    followCamera(spots.player);
    makeKinematic(ball.get());

    Player* pl = playerStriker();
    Opponent* opp = opponentStriker();
    if (pl) pl->randomIndex = kOpponentServeIndex;
    placeShuttle(ball.get(), spots.opponent);
    placeStriker(opp, spots.opponent);
    placeStriker(pl, spots.player);

    if (pl) pl->myTurn = false;
    if (opp) opp->myTurn = true;

    if (opponentScore == 9) {
        setShown(GamePointTextObject, true);
        co_await engine::seconds(3.0);
        setShown(GamePointTextObject, false);
    }
    co_await engine::seconds(1.5);

    isPaused = false;
    // The serve is the opponent's ordinary return, as if the shuttle had entered its zone.
    Opponent* server = opponentStriker();
    engine::GameObject* shuttle = ball.get();
    if (server && shuttle) server->returnShuttle(*shuttle);
}

// ---- New match and restart -----------------------------------------------------------

namespace {

// What a new match and a restart share; they differ in player_hit and in when the turn
// goes to the player (2 s later, or at once).
void resetCourt(GameManager& gm, bool playerHit, bool turnsAtOnce) {
    Player::hit_value = 1;
    Player::player_hit = playerHit;
    // A pending serve hand-over is abandoned; delayed calls already scheduled stay.
    gm.stopAllSequences();
    makeKinematic(gm.ball.get());
    if (turnsAtOnce)
        gm.giveTurnToPlayer();
    else
        gm.scheduleTurnHandOver();

    GameManager::playerScore = 0;
    GameManager::opponentScore = 0;
    setText(gm.playerScoreTxt, 0);
    setText(gm.opponentScoreTxt, 0);
    hideDialogs(gm.dialogs);

    const ServeSpots spots = serveSpots(gm, turnsAtOnce ? "restart_button" : "resetMethod");
    Player* pl = gm.playerStriker();
    Opponent* opp = gm.opponentStriker();
    if (opp) opp->randomIndex = kPlayerServeIndex;
    placeShuttle(gm.ball.get(), spots.player);
    placeStriker(pl, spots.player);
    if (pl) pl->randomIndex = kOpponentServeIndex;
    placeStriker(opp, spots.opponent);

    gm.isPaused = false;
    gm.time().timeScale = 1.0f;
    ShotTimeActivator::readyToShot = true;

    hideDialogs(gm.dialogs);
    const engine::GameObject* menu = gm.MainMenu.get();
    setShown(gm.gamePlayUI, !(menu && menu->activeSelf()));
}

}  // namespace

void GameManager::resetMethod() { resetCourt(*this, /*playerHit=*/true, /*turnsAtOnce=*/false); }

void GameManager::scheduleTurnHandOver() {
    pendingTurnHandOvers_.push_back(shotsMade_);
    invoke("callMyTurnDelay", kTurnHandOverDelay);
}

void GameManager::callMyTurnDelay() {
    // A call with none pending is a direct one (a scene control, a script): it always acts.
    if (!pendingTurnHandOvers_.empty()) {
        const long shotsWhenScheduled = pendingTurnHandOvers_.front();
        pendingTurnHandOvers_.pop_front();
        if (shotsMade_ != shotsWhenScheduled) {
            // A serve made before the hand-over came already gave the turn away: handing it
            // back would stop the other striker dead in the rally.
            engine::logInfo(
                "GameManager.callMyTurnDelay: a shot was made since the reset, the "
                "turn stays where it is");
            return;
        }
    }
    giveTurnToPlayer();
}

void GameManager::giveTurnToPlayer() {
    if (Player* pl = playerStriker()) pl->myTurn = true;
    if (Opponent* opp = opponentStriker()) opp->myTurn = false;
}

void GameManager::restart_button() {
    HideRectBannerAd();
    showgameplayobjects();
    resetCourt(*this, /*playerHit=*/false, /*turnsAtOnce=*/true);
}

// ---- Helpers -----------------------------------------------------------------------------

Player* GameManager::playerStriker() const {
    const engine::GameObject* o = player.get();
    return o ? o->getComponent<Player>() : nullptr;
}

Opponent* GameManager::opponentStriker() const {
    const engine::GameObject* o = opponent.get();
    return o ? o->getComponent<Opponent>() : nullptr;
}

float GameManager::powerLevel() const {
    const engine::Slider* s = power.get();
    return s ? s->value() : kDefaultSkillLevel;
}

float GameManager::movementLevel() const {
    const engine::Slider* s = movement.get();
    return s ? s->value() : kDefaultSkillLevel;
}

}  // namespace velmora
