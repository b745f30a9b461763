/*
 * Polls the match's counters once per frame and turns increases into vibration. The start takes
 * the current counts as a baseline, and each update compares against it and moves it on. Changing
 * the setting stores it and redraws the caption together, so the two stay in step.
 */
#include "match/HitHaptics.h"

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/Player.h"
#include "platform/Engine.h"
#include "platform/haptics/Haptics.h"

namespace velmora {

void HitHaptics::setVibration(bool on) {
    vibration = on;
    progress::write(prefs(), progress::vibration, on ? 1 : 0);
    showCaption();
}

void HitHaptics::start() {
    vibration = progress::read(prefs(), progress::vibration) != 0;
    if (const GameManager* gm = GameManager::instance) shotsSeen_ = gm->shotsMade();
    scoreSeen_ = GameManager::playerScore;
    showCaption();
}

bool HitHaptics::playerTurn() const {
    const engine::GameObject* p = player.get();
    const Player* striker = p ? p->getComponent<Player>() : nullptr;
    return striker && striker->myTurn;
}

void HitHaptics::update() {
    // Both are read every frame, on or off, so switching on never buzzes for the past.
    const GameManager* gm = GameManager::instance;
    const long shots = gm ? gm->shotsMade() : 0;
    // The player's launch raises the shot count and gives up the turn in the same call, so a hit
    // shows here as a higher count without the turn.
    const bool hit = shots > shotsSeen_ && !playerTurn();
    shotsSeen_ = shots;
    const int score = GameManager::playerScore;
    const bool point = score > scoreSeen_;  // a new match sets it back, which is no point
    // Stored even when the score falls: after a reset from 7 to 0, the next point compares 1 with
    // 0 and buzzes.
    scoreSeen_ = score;
    // A point outranks a hit seen in the same frame, so at most one buzz is requested.
    if (point)
        buzz(pointMilliseconds);
    else if (hit)
        buzz(hitMilliseconds);
}

void HitHaptics::buzz(int milliseconds) {
    if (!vibration || milliseconds <= 0) return;
    if (engine::Haptics* haptics = engine::hapticsOf(engine())) haptics->vibrate(milliseconds);
}

void HitHaptics::showCaption() {
    if (engine::Text* caption = vibrationSwitchText.get())
        caption->text = vibration ? "VIBRATION: ON" : "VIBRATION: OFF";
}

void HitHaptics::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("toggle", this, &HitHaptics::toggle);
    ops.add("setVibration", this, &HitHaptics::setVibration);
}

void HitHaptics::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("vibration", vibration);
    fields.add("hitMilliseconds", hitMilliseconds);
    fields.add("pointMilliseconds", pointMilliseconds);
}

}  // namespace velmora
