// velmora: the desktop program. A window (GLFW, OpenGL ES 3), sound (OpenAL) and the
// game's engine: a person plays with mouse and keyboard, or a scenario script plays in
// the window and leaves screenshots. Without a display it says how to play instead.
//
// The program reads like every front end: set up, then the loop (input, step, draw),
// then tear down; DesktopApp holds the three.
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopOptions.h"
#include "frontend/desktop/BareWindow.h"

int main(int argc, char** argv) {
    using velmora::desktop::DesktopCommandLine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const DesktopCommandLine::Result parsed = DesktopCommandLine::parse(args);
    if (!parsed.error.empty()) {
        std::cerr << "velmora: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << DesktopCommandLine::helpText();
        return 0;
    }
    if (parsed.options.bareWindow > 0) {
        velmora::frontend::DesktopWindow::Options window;
        window.width = parsed.options.width;
        window.height = parsed.options.height;
        window.visible = !parsed.options.hidden;
        return velmora::frontend::BareWindow::run(window, parsed.options.bareWindow);
    }
    velmora::desktop::DesktopApp app(parsed.options);
    return app.run();
}
