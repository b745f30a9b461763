/*
 * Copies the simulated hit point's x and z onto this object every frame; without a simulation it
 * stays put.
 */
#include "match/Followup.h"

#include "match/Badminton.h"
#include "match/TrajectorySimulation.h"
#include "platform/GameObject.h"

namespace velmora {

void Followup::update() {
    const TrajectorySimulation* path = trajectorySimulationScript.get();
    if (!path) return;
    const engine::Vec3 hit = path->hitPosition;
    transform().setPosition({hit.x, Badminton::kStrikerHeight, hit.z});
}

}  // namespace velmora
