#pragma once
// The directional light's shadow map for what never moves (the hall, the court, the
// net): a depth texture drawn from the light, drawn again only when that geometry or the
// light changes, and read by the lit shader with one comparison per pixel. Things that
// move (strikers, shuttle) throw their shadows on the floor as flattened geometry instead
// (SceneRenderer), which costs only the pixels of the shadow: a software rasteriser cannot
// afford a second map read for every pixel of the screen.
//
// The light's box covers the static geometry from its floor up to kCasterHeight above
// it: a hall's roof and lights above that height cast no shadow on the court. The light's
// view is turned about its axis so that box looks smallest from the light (a long hall
// under a slanting sun would otherwise fill a square map's corners with nothing), and the
// map takes the box's proportions with square texels: the hall's map is about half the
// size of a square one at the same sharpness.
#include "frontend/gl/Gl.h"
#include "frontend/gl/Mat4.h"
#include "platform/Math.h"

namespace velmora::frontend {

class ShadowMap {
public:
    static constexpr float kCasterHeight = 5.0f;
    // What a surface's depth is lessened by before it is compared with the map's (a share
    // of the map's depth), so a lit surface never shades itself.
    static constexpr float kDepthBias = 0.0008f;

    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // The light's box and the map's size for a world box.
    struct Fit {
        Mat4 matrix;  // world to the light's clip space
        int width = 1, height = 1;
        float casterTop = 0.0f;
        float texel = 0.0f;  // metres a texel spans
        float depth = 0.0f;  // metres from the map's near side to its far side
    };
    // The box [min, max] with its height capped as above, seen by a light travelling along
    // `direction`, in a map of square texels `maxTexels` on its longer side.
    static Fit fitBox(engine::Vec3 direction, engine::Vec3 min, engine::Vec3 max, int maxTexels);

    // Makes the depth texture, at most `maxTexels` a side once fitted (a few texels until
    // then); false when the GL cannot.
    bool create(int maxTexels);
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint texture() const { return depth_; }

    // Fits the light's box to the world box [min, max] for a light travelling along
    // `direction` (fitBox), resizing the map to it; returns the world-to-light-clip matrix.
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
    int maxTexels_ = 0;
    int width_ = 0, height_ = 0;
    Mat4 matrix_;
    float casterTop_ = 1e30f;
};

}  // namespace velmora::frontend
