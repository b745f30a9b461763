#pragma once
// The launch velocity of every stroke: a closed formula for the speed that carries a
// projectile leaving `from` at a fixed elevation angle through `to` under gravity. Pure
// maths, shared by the strikers, the test launcher and the factor calibration tool.
#include "platform/Math.h"

namespace velmora {

// Length of the world gravity the court is played under, m/s^2.
inline constexpr float kWorldGravity = 9.81f;

// Launch velocity (m/s) from `from` toward `to` at `angleDeg` elevation under gravity of
// length `gravity`. Zero for a target straight above or below; NaN components when the
// target lies too far below the launch line to be reached (check with isFiniteVelocity).
engine::Vec3 ballisticVelocity(engine::Vec3 from, engine::Vec3 to, float angleDeg,
                               float gravity = kWorldGravity);

// False when any component is NaN or infinite: such a velocity must never reach a body.
bool isFiniteVelocity(engine::Vec3 v);

}  // namespace velmora
