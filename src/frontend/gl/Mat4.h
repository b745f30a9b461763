#pragma once
// A 4 x 4 matrix for drawing: column-major floats, as GLSL and glUniformMatrix4fv take
// them. Builds object poses (translation, rotation, scale), the camera's view and
// projection and the shadow map's light matrix, in the engine's conventions: +z is
// forward, +x right, +y up in a camera's own space, and clip space is OpenGL's (-1..1).
#include <array>

#include "platform/Math.h"

namespace velmora::frontend {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    // Column `c`, row `r`.
    float& at(int r, int c) { return m[static_cast<std::size_t>(c * 4 + r)]; }
    float at(int r, int c) const { return m[static_cast<std::size_t>(c * 4 + r)]; }
    const float* data() const { return m.data(); }
    // The image of local axis `c` (0 x, 1 y, 2 z): its direction and scale.
    engine::Vec3 column(int c) const { return {at(0, c), at(1, c), at(2, c)}; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 out;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) s += at(r, k) * o.at(k, c);
                out.at(r, c) = s;
            }
        return out;
    }

    engine::Vec3 transformPoint(engine::Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    engine::Vec3 transformDirection(engine::Vec3 d) const {
        return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
                at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
                at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
    }

    // Translation * rotation * scale: the pose of an object relative to its parent.
    static Mat4 trs(engine::Vec3 t, engine::Quat q, engine::Vec3 s) {
        Mat4 out;
        const engine::Vec3 x = q.rotate({1, 0, 0}) * s.x;
        const engine::Vec3 y = q.rotate({0, 1, 0}) * s.y;
        const engine::Vec3 z = q.rotate({0, 0, 1}) * s.z;
        out.at(0, 0) = x.x;
        out.at(1, 0) = x.y;
        out.at(2, 0) = x.z;
        out.at(0, 1) = y.x;
        out.at(1, 1) = y.y;
        out.at(2, 1) = y.z;
        out.at(0, 2) = z.x;
        out.at(1, 2) = z.y;
        out.at(2, 2) = z.z;
        out.at(0, 3) = t.x;
        out.at(1, 3) = t.y;
        out.at(2, 3) = t.z;
        return out;
    }

    // The matrix that takes world points into the space of a camera (or light) standing at
    // `position` with `rotation`: x right, y up, z forward.
    static Mat4 view(engine::Vec3 position, engine::Quat rotation) {
        const engine::Quat inv = rotation.inverse();
        Mat4 out = trs({}, inv, engine::Vec3::one());
        const engine::Vec3 t = inv.rotate(-position);
        out.at(0, 3) = t.x;
        out.at(1, 3) = t.y;
        out.at(2, 3) = t.z;
        return out;
    }

    // Perspective projection of a space looking along +z (vertical field of view in degrees).
    static Mat4 perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
        Mat4 out;
        const float f = 1.0f / std::tan(fovDegrees * engine::kDeg2Rad * 0.5f);
        out.m.fill(0.0f);
        out.at(0, 0) = f / aspect;
        out.at(1, 1) = f;
        out.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
        out.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
        out.at(3, 2) = 1.0f;
        return out;
    }

    // Orthographic projection of the box [l, r] x [b, t] x [n, f] of a space looking along +z.
    static Mat4 orthographic(float l, float r, float b, float t, float n, float f) {
        Mat4 out;
        out.at(0, 0) = 2.0f / (r - l);
        out.at(1, 1) = 2.0f / (t - b);
        out.at(2, 2) = 2.0f / (f - n);
        out.at(0, 3) = -(r + l) / (r - l);
        out.at(1, 3) = -(t + b) / (t - b);
        out.at(2, 3) = -(f + n) / (f - n);
        return out;
    }

    // Pixels (origin bottom left) to clip space, for the user interface.
    static Mat4 screen(float width, float height) {
        return orthographic(0, width, 0, height, -1, 1);
    }
};

}  // namespace velmora::frontend
