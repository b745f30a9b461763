#pragma once
// Turns the shuttle's feathers into the direction of flight, once per frame. A shuttle at
// rest has no direction, so the feathers keep the orientation they last had.
#include "platform/Behaviour.h"
#include "platform/ComponentCache.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace velmora::engine {
class Rigidbody;
}

namespace velmora {

class ShuttleEffect : public engine::Behaviour {
    VELMORA_COMPONENT(ShuttleEffect)
public:
    // The feathers child whose forward axis follows the flight (scene).
    engine::Ref<engine::GameObject> feathers;

    // The shuttle's velocity as the feathers and the debug readout take it (m/s): the
    // body's velocity at the body-relative point given by the game controller's world
    // position; for a shuttle that does not spin, its linear velocity. Zero without a body.
    static engine::Vec3 flightVelocity(const engine::GameObject& shuttle);

    void update() override;
    // The feathers only show the flight (they touch nothing): with nobody watching they rest.
    bool onlyForEyes() const override { return true; }

private:
    static engine::Vec3 flightVelocity(const engine::GameObject& shuttle,
                                       const engine::Rigidbody* body);
    engine::ComponentCache<engine::Rigidbody> body_;  // the shuttle's own, asked every frame
};

}  // namespace velmora
