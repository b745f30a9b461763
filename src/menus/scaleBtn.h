#pragma once
// Puts a button back to its resting size once a second, whatever else grew it (a press
// animation, a pulse): the reset runs on game time, so it waits while the game is frozen.
// It has no fields.
#include "platform/Behaviour.h"

namespace velmora {

class scaleBtn : public engine::Behaviour {
    VELMORA_COMPONENT(scaleBtn)
public:
    // The resting scale, on all three axes.
    static constexpr float kRestingScale = 0.6150747f;

    // Starts the repeating reset: first after 1 s, then every 1 s.
    void start() override;
    // Sets the object's local scale to the resting scale.
    void showRepeat();
    void exposeOperations(engine::Operations& ops) override;
};

}  // namespace velmora
