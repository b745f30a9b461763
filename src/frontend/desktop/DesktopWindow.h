#pragma once
// The desktop program's window: GLFW with an OpenGL ES 3.0 context (Mesa's GLES, which
// also runs under Xvfb), resizable, 1280 x 720 by default, or full screen on the primary
// monitor. Its pointer, key and text events go to an InputMapper; the renderer never sees
// GLFW. A gamepad (GLFW's gamepad mapping) is read once a frame in poll(). Only this file and
// main() know the window system.
#include <string>

#include "frontend/input/InputMapper.h"

struct GLFWwindow;

namespace velmora::frontend {

class DesktopWindow {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool visible = true;
        std::string title = "Velmora Court Legends 3d";
    };

    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and makes its context current; false (with `error` set) when there
    // is no display or no GLES 3 context.
    bool open(const Options& options, std::string& error);
    // Handles the window system's events and reads the first gamepad, feeding `input`.
    void poll();
    void swap();
    bool shouldClose() const;
    // Framebuffer size in pixels.
    int width() const { return framebufferWidth_; }
    int height() const { return framebufferHeight_; }
    // The GL version and renderer strings.
    std::string description() const;

    InputMapper& input() { return input_; }

    // The engine's name of a GLFW key code ("a", "space", "left", ...), empty for keys it has none
    // for.
    static std::string keyName(int glfwKey);

private:
    void updateSizes();
    static PadState readPad();
    static DesktopWindow* of(GLFWwindow* w);

    GLFWwindow* window_ = nullptr;
    InputMapper input_;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    bool glfwStarted_ = false;
};

}  // namespace velmora::frontend
