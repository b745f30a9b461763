#pragma once
// The directional light's shadow map for what never moves (the hall, the court, the
// net): a depth texture drawn from the light, drawn again only when that geometry or the
// light changes, and read by the lit shader with one comparison per pixel. Things that
// move (strikers, shuttle) throw their shadows on the floor as flattened geometry instead
// (SceneRenderer), which costs only the pixels of the shadow: a software rasteriser cannot
// afford a second map read for every pixel of the screen.
//
// The light's box covers the static geometry from its floor up to kCasterHeight above
// it: a hall's roof and lights above that height cast no shadow on the court.
#include "frontend/gl/Gl.h"
#include "frontend/gl/Mat4.h"
#include "platform/Math.h"

namespace velmora::frontend {

class ShadowMap {
public:
    static constexpr float kCasterHeight = 5.0f;

    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Makes the depth texture (square, `size` texels a side); false when the GL cannot.
    bool create(int size);
    int size() const { return size_; }
    GLuint texture() const { return depth_; }

    // Fits the light's box to the world box [min, max] (its height capped as above) for a
    // light travelling along `direction`; returns the world-to-light-clip matrix.
    Mat4 fit(engine::Vec3 direction, engine::Vec3 min, engine::Vec3 max);
    const Mat4& matrix() const { return matrix_; }
    // World height above which nothing casts a shadow (the caster box's top).
    float casterTop() const { return casterTop_; }

    // Binds the map as the target of the depth pass (viewport, clear, polygon offset).
    void begin() const;
    void end() const;

private:
    GLuint fbo_ = 0;
    GLuint depth_ = 0;
    int size_ = 0;
    Mat4 matrix_;
    float casterTop_ = 1e30f;
};

}  // namespace velmora::frontend
