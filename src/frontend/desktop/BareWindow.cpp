/*
 * Opens a DesktopWindow and clears and swaps it until the frame count or a close request ends the
 * loop.
 */
#include "frontend/desktop/BareWindow.h"

#include <iostream>
#include <string>

#include "frontend/gl/Gl.h"

namespace velmora::frontend {

int BareWindow::run(const DesktopWindow::Options& options, int frames) {
    DesktopWindow window;
    std::string error;
    if (!window.open(options, error)) {
        std::cerr << "velmora: " << error << "\n";
        return 1;
    }
    for (int i = 0; i < frames && !window.shouldClose(); ++i) {
        window.poll();
        // Set each frame, since poll() may have brought a new framebuffer size.
        glViewport(0, 0, window.width(), window.height());
        // A colour that changes, so every frame is really drawn and shown.
        glClearColor(0.05f, 0.13f, 0.2f + 0.1f * static_cast<float>(i % 2), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.swap();
    }
    // Waits for the GL to finish its work before the window is destroyed on return.
    glFinish();
    return 0;
}

}  // namespace velmora::frontend
