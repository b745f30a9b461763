#pragma once
// The aim line's launch marker: the predicted path starts at this object's position along
// its forward axis, with this strength, and is drawn in this colour.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace velmora {

class PlayerFire : public engine::Behaviour {
    VELMORA_COMPONENT(PlayerFire)
public:
    // The first step's velocity is forward x fireStrength x the physics step (m/s).
    float fireStrength = 500.0f;
    engine::Color nextColor{1.0f, 0.0f, 0.0f, 1.0f};  // the line's colour; its alpha fades

    void exposeFields(engine::Fields& fields) override;
};

}  // namespace velmora
