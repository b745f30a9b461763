/*
 * Turns the shuttle's arrival in a landing volume into a point. The score and its label change
 * first, then the gate closes, and foulFrom comes last because it reads the new score to choose
 * between ending the match and starting the next serve.
 */
#include "match/FoulDetector.h"

#include <string>

#include "game/GameManager.h"
#include "match/Player.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace velmora {

engine::Sequence FoulDetector::delayAdd() {
    co_await engine::seconds(1.0);
    Player::hit_value = 1;
    Player::player_hit = false;
}

void FoulDetector::onTriggerEnter(engine::Collider& other) {
    GameManager* gm = GameManager::gameMangaerScript;
    if (!gm) return;  // no match running in this scene
    // A bounce into a second volume finds the gate already shut: one point per rally.
    if (gm->isPaused || other.gameObject().name() != "Ball") return;

    startSequence(delayAdd());

    // Names the side that lost, not the scorer: on the player's half the opponent gains the point,
    // and "player" makes foulFrom give the opponent the serve.
    std::string loser;
    if (isPlayerSide) {
        GameManager::opponentScore += 1;
        if (engine::Text* label = gm->opponentScoreTxt.get())
            label->text = std::to_string(GameManager::opponentScore);
        loser = "player";
    } else {
        GameManager::playerScore += 1;
        if (engine::Text* label = gm->playerScoreTxt.get())
            label->text = std::to_string(GameManager::playerScore);
        loser = "opponent";
    }
    gm->isPaused = true;
    gm->foulFrom(loser);
}

void FoulDetector::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("isPlayerSide", isPlayerSide);
}

}  // namespace velmora
