#pragma once
// The directional light's shadow maps, two depth textures drawn from the light with the
// same projection and read by the lit shader through comparison samplers: the static map
// holds what never moves (the hall, the court, the net) and is drawn again only when that
// changes; the dynamic map holds the strikers and the shuttle and is drawn every frame.
// A pixel is in shadow when either map says so.
//
// The light's box covers the static geometry from its floor up to kCasterHeight above
// it: a hall's roof and lights above that height cast no shadow on the court.
#include "frontend/Gl.h"
#include "frontend/Mat4.h"
#include "platform/Math.h"

namespace velmora::frontend {

class ShadowMap {
public:
    static constexpr float kCasterHeight = 5.0f;
    enum class Layer { Static, Dynamic };

    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Makes both depth textures (square, texels a side); false when the GL cannot.
    bool create(int staticSize, int dynamicSize);

    // Fits the light's box to the world box [min, max] (its height capped as above) for a
    // light travelling along `direction`; returns the world-to-light-clip matrix.
    Mat4 fit(engine::Vec3 direction, engine::Vec3 min, engine::Vec3 max);
    const Mat4& matrix() const { return matrix_; }
    // World height above which nothing casts a shadow (the caster box's top).
    float casterTop() const { return casterTop_; }

    // Binds a layer as the target of a depth pass (viewport, clear, polygon offset).
    void begin(Layer layer) const;
    void end() const;
    GLuint texture(Layer layer) const { return layers_[index(layer)].depth; }
    int size(Layer layer) const { return layers_[index(layer)].size; }

private:
    struct Target {
        GLuint fbo = 0;
        GLuint depth = 0;
        int size = 0;
    };
    static int index(Layer l) { return l == Layer::Static ? 0 : 1; }
    static bool make(Target& t, int size);
    static void release(Target& t);

    Target layers_[2];
    Mat4 matrix_;
    float casterTop_ = 1e30f;
};

}  // namespace velmora::frontend
