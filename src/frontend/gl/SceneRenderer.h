#pragma once
// Draws the 3D part of a frame from the scene's description: the shadow map of the
// first shadow-casting directional light (static geometry, drawn again only when it
// changes), then every active camera in depth order (the first clears to its colour,
// later ones draw over it): opaque batches near to far, the moving things' shadows
// flattened on the floor, transparent batches far to near, text in the scene, then the
// trails and lines. Lights: the render module's per-pixel lights (up to
// Shaders::kMaxPixelLights), the rest of the lit lights per vertex; ambient light and fog
// from the render settings; textures shrunk by the quality's texture limit.
#include <map>
#include <memory>
#include <vector>

#include "frontend/gl/CoverCulling.h"
#include "frontend/gl/DrawStats.h"
#include "frontend/gl/FontAtlas.h"
#include "frontend/gl/GpuMesh.h"
#include "frontend/gl/RibbonBuilder.h"
#include "frontend/gl/SceneBatcher.h"
#include "frontend/gl/ShaderProgram.h"
#include "frontend/gl/Shaders.h"
#include "frontend/gl/ShadowMap.h"
#include "frontend/gl/TextureCache.h"
#include "frontend/gl/UiAtlas.h"
#include "platform/render/RenderSettings.h"

namespace velmora::engine {
class Engine;
class Camera;
class Light;
class Scene;
}  // namespace velmora::engine

namespace velmora::frontend {

class SceneRenderer {
public:
    // Texels on the static shadow map's longer side: about 3 cm over a hall's floor, sharp
    // enough for the net's and the stands' shadows; a bigger map costs a software GL frame
    // rate in cache misses (and memory: two bytes a texel).
    static constexpr int kShadowMapSize = 1024;

    // Compiles the shaders and makes the shadow map; false when the shaders fail.
    bool init();
    // Links the lit programs of a sunlit scene (with and without shadows, reading the map
    // or not, textured or not)
    // and draws one tiny triangle with every program in every state a frame with shadows
    // uses (a machine drawing without them compiles its two programs in its first frame),
    // into the bound framebuffer and the shadow map, then clears them. A software GL compiles its
    // code for a program and state at their first draw, tens of milliseconds each, which
    // would otherwise fall in the first frames of a scene or of a match.
    void warmUp();
    // Draws into the bound framebuffer of `width` x `height` pixels.
    void render(engine::Engine& engine, int width, int height, DrawStats& stats);

    TextureCache& textures() { return textures_; }
    // The interface's font and atlas, for text in the scene (TextMesh); none: no such text.
    void setFont(FontAtlas* font, UiAtlas* atlas) {
        font_ = font;
        atlas_ = atlas;
    }
    const SceneBatcher& batcher() const { return batcher_; }
    // The program of vertex colours alone the trails are drawn with (see UiRenderer).
    ShaderProgram& colourProgram() { return ribbon_; }
    // Rectangles of the window (pixels, origin bottom left) that something drawn after the
    // scene fills opaquely, and the scale from the window to the framebuffer the scene is
    // drawn in: the next render marks them nearest in the depth buffer first, so the
    // scene's pixels there fail the depth test before they are shaded.
    void setCovered(const std::vector<CoverCulling::Box>& boxes, float scaleX, float scaleY) {
        covered_.clear();
        for (const CoverCulling::Box& b : boxes)
            covered_.push_back({b.x0 * scaleX, b.y0 * scaleY, b.x1 * scaleX, b.y1 * scaleY});
    }

private:
    // Draws the shadow map again when the static geometry or the light changed.
    void drawShadows(engine::Vec3 direction, DrawStats& stats);
    // Every shown TextMesh, facing a camera that looks along the object's forward axis.
    void drawSceneText(const engine::Scene& scene, const Mat4& viewProjection,
                       const engine::Camera& camera, DrawStats& stats);
    // The moving things' shadows, flattened onto the floor under them.
    void drawPlanarShadows(const Mat4& viewProjection, const engine::RenderSettings& settings,
                           DrawStats& stats);
    // The lit program for this frame's lights, compiled the first time it is needed.
    ShaderProgram* litProgram(const LitVariant& variant);
    void drawCamera(engine::Engine& engine, engine::Camera& camera, bool first, DrawStats& stats);

    std::map<int, std::unique_ptr<ShaderProgram>> lit_;
    int programsLinked_ = 0;
    ShaderProgram shadow_;
    ShaderProgram planar_;
    ShaderProgram sceneText_;
    GpuMesh sceneTextMesh_;
    FontAtlas* font_ = nullptr;
    UiAtlas* atlas_ = nullptr;
    ShaderProgram ribbon_;
    SceneBatcher batcher_;
    TextureCache textures_;
    ShadowMap shadowMap_;
    bool shadowsAvailable_ = false;
    RibbonBuilder ribbons_;
    GpuMesh ribbonMesh_;

    // Per frame: the per-pixel lights (the shadow caster first) and the others.
    std::vector<engine::Light*> pixelLights_;
    std::vector<engine::Light*> vertexLights_;
    bool shadowActive_ = false;
    // What the static shadow map was drawn for.
    std::uint64_t staticShadowGeneration_ = ~0ull;
    engine::Vec3 staticShadowDirection_{};

    int width_ = 0, height_ = 0;
    std::vector<CoverCulling::Box> covered_;
    // Marks covered_ in the depth buffer (after a camera's clear).
    void markCovered(int width, int height);
};

}  // namespace velmora::frontend
