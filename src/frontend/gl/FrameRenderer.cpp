#include "frontend/gl/FrameRenderer.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"

namespace velmora::frontend {

bool FrameRenderer::init(const std::string& fontPath, const std::string& boldFontPath) {
    const bool sceneOk = scene_.init();
    const bool uiOk = ui_.init(fontPath, boldFontPath);
    scene_.setFont(&ui_.font(), &ui_.atlas());
    ui_.setPlainProgram(&scene_.colourProgram());
    return sceneOk && uiOk;
}

void FrameRenderer::warmUp() {
    scene_.warmUp();
    ui_.warmUp(scene_.textures());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Every program the game draws with is linked by now: the compiler may let go of what it
    // holds for the next compile (a later one, should there be any, starts it again).
    glReleaseShaderCompiler();
}

bool FrameRenderer::softwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string r = name ? name : "";
    return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
           r.find("SwiftShader") != std::string::npos;
}

DrawStats FrameRenderer::render(engine::Engine& engine, int width, int height) {
    DrawStats stats;
    const engine::QualitySettings& q = engine.quality();
    // A fixed render resolution (the low-memory tier's 854 x 480) draws the 3D scene at
    // that size, stretched to the window; never above the window's own.
    float scale = q.resolutionScale;
    if (q.resolutionWidth > 0 && q.resolutionHeight > 0 && width > 0 && height > 0)
        scale = std::min({scale, static_cast<float>(q.resolutionWidth) / static_cast<float>(width),
                          static_cast<float>(q.resolutionHeight) / static_cast<float>(height)});
    const long texturesBefore = scene_.textures().uploads();
    const long atlasBefore = ui_.atlas().sentBytes();
    const std::size_t glyphsBefore = ui_.font().glyphCount();
    target_.prepare(width, height, std::min(q.antiAliasing, maxSamples_), scale);
    // The interface is laid out first: what its opaque cards cover, the scene need not shade.
    ui_.prepare(engine, width, height, scene_.textures());
    scene_.setCovered(
        ui_.covers(),
        width > 0 ? static_cast<float>(target_.width()) / static_cast<float>(width) : 1.0f,
        height > 0 ? static_cast<float>(target_.height()) / static_cast<float>(height) : 1.0f);
    target_.bind();
    scene_.render(engine, target_.width(), target_.height(), stats);
    target_.present();
    ui_.draw(engine, width, height, scene_.textures(), stats);
    stats.texturesUploaded = static_cast<int>(scene_.textures().uploads() - texturesBefore);
    stats.atlasBytes = ui_.atlas().sentBytes() - atlasBefore;
    stats.glyphsMade = static_cast<int>(ui_.font().glyphCount() - glyphsBefore);
    return stats;
}

}  // namespace velmora::frontend
