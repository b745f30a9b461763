#pragma once
// A landing volume of the court. When the shuttle comes down inside it, the side whose
// half the volume lies on loses the rally: the other side scores, the rally gate closes
// and the controller settles the point. Any number of these lie on the court; which areas
// count for which side is decided only by where the scene puts them.
#include "platform/Behaviour.h"
#include "platform/Sequence.h"

namespace velmora {

class FoulDetector : public engine::Behaviour {
    VELMORA_COMPONENT(FoulDetector)
public:
    // True for a volume on the human player's half, false for the opponent's half (scene).
    bool isPlayerSide = false;

    // After 1 s of game time: Player::hit_value 1 and Player::player_hit false.
    engine::Sequence delayAdd();

    // The landing rule; only the shuttle "Ball" scores, and only while the gate is open.
    void onTriggerEnter(engine::Collider& other) override;
    void exposeFields(engine::Fields& fields) override;
};

}  // namespace velmora
