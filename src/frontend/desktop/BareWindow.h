#pragma once
// A window with nothing in it: the same GLFW window and GLES context as the game's, cleared
// and shown for a number of frames, and nothing else made. The program's memory with it is
// what the window system and the GL driver cost alone, the floor the game's own memory is
// measured from (scripts/render-bench --memory).
#include "frontend/desktop/DesktopWindow.h"

namespace velmora::frontend {

class BareWindow {
public:
    // Opens the window, shows `frames` cleared frames, closes it; 0, or 1 with the reason
    // on stderr when there is no window.
    static int run(const DesktopWindow::Options& options, int frames);
};

}  // namespace velmora::frontend
