#pragma once
// Small maths helpers the physics world needs beyond platform/Math.h: indexed vector
// components, quaternion normalisation and turning a rotation by an angular velocity.

#include <cmath>  // Required for: std::sqrt

#include "platform/Math.h"

namespace velmora::engine::physics {

inline float component(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
inline void setComponent(Vec3& v, int i, float value) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}

// Unit quaternion; a zero (or non-finite-length) quaternion becomes the identity.
inline Quat normalizedQuat(Quat q) {
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(len > 1e-12f) || !std::isfinite(len)) return Quat::identity();
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// `q` turned for `dt` seconds at angular velocity `w` (rad/s, world axes).
inline Quat integrateRotation(Quat q, Vec3 w, float dt) {
    const float speed = w.length();
    if (speed * dt <= 0.0f) return q;
    return normalizedQuat(Quat::angleAxis(speed * dt * kRad2Deg, w) * q);
}

}  // namespace velmora::engine::physics
