#pragma once
// One frame on screen: the 3D scene into the multisampled target at the quality
// setting's samples and resolution, resolved into the window, then the user interface at
// the window's full resolution on top. Knows nothing of windows or GLFW: the desktop and
// the web front ends both hand it a current GL context and the framebuffer size.
#include <string>

#include "frontend/gl/DrawStats.h"
#include "frontend/gl/RenderTarget.h"
#include "frontend/gl/SceneRenderer.h"
#include "frontend/gl/UiRenderer.h"

namespace velmora::engine {
class Engine;
}

namespace velmora::frontend {

class FrameRenderer {
public:
    // Needs a current GL context. False (logged) when a shader or the font fails.
    bool init(const std::string& fontPath, const std::string& boldFontPath);
    // Links and draws once, into the bound framebuffer, every program in every state a
    // frame uses, then clears it: on a software GL this takes the compiles out of the
    // first frames (SceneRenderer::warmUp). The desktop program calls it at start.
    void warmUp();
    // Draws `engine`'s scene into the window's framebuffer (`width` x `height` pixels).
    DrawStats render(engine::Engine& engine, int width, int height);

    // Caps the multisampling the quality setting asks for (16 by default).
    void setMaxSamples(int samples) { maxSamples_ = samples; }
    int maxSamples() const { return maxSamples_; }
    // The GL draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader): multisampling
    // there costs more than the whole scene, so the front ends cap it at one sample.
    static bool softwareRenderer();

    SceneRenderer& scene() { return scene_; }
    UiRenderer& ui() { return ui_; }
    const RenderTarget& target() const { return target_; }

private:
    SceneRenderer scene_;
    UiRenderer ui_;
    RenderTarget target_;
    int maxSamples_ = 16;
};

}  // namespace velmora::frontend
