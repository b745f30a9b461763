#pragma once
// One frame on screen: the 3D scene into the multisampled target at the quality
// setting's samples and resolution, resolved into the window, then the user interface at
// the window's full resolution on top. Knows nothing of windows or GLFW: the desktop and
// the web front ends both hand it a current GL context and the framebuffer size.
#include <string>

#include "frontend/DrawStats.h"
#include "frontend/RenderTarget.h"
#include "frontend/SceneRenderer.h"
#include "frontend/UiRenderer.h"

namespace velmora::engine {
class Engine;
}

namespace velmora::frontend {

class FrameRenderer {
public:
    // Needs a current GL context. False (logged) when a shader or the font fails.
    bool init(const std::string& fontPath, const std::string& boldFontPath);
    // Draws `engine`'s scene into the window's framebuffer (`width` x `height` pixels).
    DrawStats render(engine::Engine& engine, int width, int height);

    SceneRenderer& scene() { return scene_; }
    UiRenderer& ui() { return ui_; }
    const RenderTarget& target() const { return target_; }

private:
    SceneRenderer scene_;
    UiRenderer ui_;
    RenderTarget target_;
};

}  // namespace velmora::frontend
