#pragma once
// The computer opponent: runs toward where the player sent the shuttle and returns every
// shuttle that enters its hit zone, toward a uniformly drawn point of the player's half.
// It also serves: the serve hand-over runs its hit handler with the shuttle directly.
#include "match/Badminton.h"
#include "platform/Math.h"

namespace velmora {

class Opponent final : public Badminton {
    VELMORA_COMPONENT_NOCOPY(Opponent)
public:
    engine::Color readyToShotColor = engine::Color::white();
    engine::Color defaultColor = engine::Color::white();
    int checkTrigValue = 0;
    // Drawn from the career speed table on the player's zone exit; no rule reads it.
    float speed = 0.0f;

    // The return: what happens when `other` enters the hit zone.
    void returnShuttle(engine::GameObject& other);
    // After 0.5 s: Player::hit_value 1 and Player::player_hit false.
    engine::Sequence forResetValues();
    // Draws `speed` from the movement level's band of the controller's career speed table
    // `opponentSpeeds` (called on the player's zone exit); nothing for a level outside the
    // band table or a table too short.
    void drawCareerSpeed();

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;
};

}  // namespace velmora
