#pragma once
// Small vector, colour and rotation maths for the engine and the game.
// Units: metres, seconds, degrees where a name says so, radians otherwise.
// Conventions: right-handed, y up; an object's forward axis is +z, right is +x.

#include <algorithm>  // Required for: std::clamp
#include <cmath>      // Required for: std::sqrt, std::sin, std::cos, std::atan2

namespace velmora::engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Unit vector; vectors of length 1e-5 or less normalise to zero.
    Vec2 normalized() const {
        const float len = length();
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float sqrLength() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(sqrLength()); }
    // Unit vector; vectors of length 1e-5 or less normalise to zero.
    Vec3 normalized() const {
        const float len = length();
        return len > 1e-5f ? Vec3{x / len, y / len, z / len} : Vec3{};
    }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Moves from `current` toward `target` by at most `maxStep`, never past it.
inline Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep) {
    const Vec3 d = target - current;
    const float len = d.length();
    if (len <= maxStep || len == 0.0f) return target;
    return current + d / len * maxStep;
}
// Reflects `v` about the plane with unit normal `n`.
constexpr Vec3 reflect(Vec3 v, Vec3 n) { return v - n * (2.0f * dot(v, n)); }

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};
constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Unit quaternion (x, y, z, w).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
    constexpr bool operator==(const Quat&) const = default;
    static constexpr Quat identity() { return {}; }

    // Rotation of `degrees` about `axis` (need not be unit length).
    static Quat angleAxis(float degrees, Vec3 axis) {
        const Vec3 n = axis.normalized();
        const float half = degrees * kDeg2Rad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    // Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
    static Quat euler(float xDeg, float yDeg, float zDeg) {
        return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
               angleAxis(zDeg, Vec3::forward());
    }
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    // Rotation whose forward (+z) axis points along `forward`, keeping `up` as close as
    // possible; a zero direction gives the identity.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vec3 rotate(Vec3 v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    constexpr Quat inverse() const { return {-x, -y, -z, w}; }
    // Euler angles in degrees in the order `euler` takes them, each in [0, 360).
    Vec3 eulerAngles() const;
};

inline Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f.sqrLength() == 0.0f) return identity();
    Vec3 r = cross(up, f).normalized();
    if (r.sqrLength() == 0.0f)
        r = cross(Vec3::forward(), f).normalized();  // looking straight up/down
    if (r.sqrLength() == 0.0f) r = Vec3::right();
    const Vec3 u = cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

inline Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = Ry * Rx * Rz.
    const Vec3 f = rotate(Vec3::forward());
    const Vec3 u = rotate(Vec3::up());
    const Vec3 r = rotate(Vec3::right());
    const float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * kRad2Deg;
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z) * kRad2Deg;
        roll = std::atan2(r.y, u.y) * kRad2Deg;
    } else {
        yaw = std::atan2(-r.z, r.x) * kRad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        return a < 0.0f ? a + 360.0f : a;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace velmora::engine
