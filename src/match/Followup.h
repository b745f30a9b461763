#pragma once
// The aim line's follower: stands on the line's first contact, at striker height, so the
// player sees where the predicted flight comes down (the world origin when it touches
// nothing).
#include "match/TrajectorySimulation.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace velmora {

class Followup : public engine::Behaviour {
    VELMORA_COMPONENT(Followup)
public:
    engine::Ref<TrajectorySimulation> trajectorySimulationScript;  // (scene)

    // Once per frame: to (hitPosition.x, 3.06, hitPosition.z).
    void update() override;
};

}  // namespace velmora
