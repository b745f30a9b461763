#include "match/Ballistics.h"

#include <cmath>

namespace velmora {

engine::Vec3 ballisticVelocity(engine::Vec3 from, engine::Vec3 to, float angleDeg, float gravity) {
    engine::Vec3 d = to - from;
    const float h = d.y;  // height of the target above the launch point
    d.y = 0.0f;
    float dist = d.length();  // horizontal distance
    const float a = angleDeg * 0.017453292f;
    d.y = dist * std::tan(a);  // d now points along the launch direction
    dist += h / std::tan(a);   // correction for the height difference
    // No clamp: an unreachable target gives a NaN speed, which the callers refuse.
    const float v = std::sqrt(dist * gravity / std::sin(2.0f * a));
    const engine::Vec3 direction = d.normalized();
    // A target straight above or below has no direction: zero, whatever the speed.
    if (direction == engine::Vec3{}) return {};
    return direction * v;
}

bool isFiniteVelocity(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace velmora
