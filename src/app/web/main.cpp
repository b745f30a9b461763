// velmora (web): the game in a browser page, WebAssembly and WebGL2. The page
// (web/index.html) fits the canvas, shows the download and passes ?seed=N as "--seed N".
// Start-up makes the context, the engine and the game; then the browser calls one frame
// per animation frame of the display until the page closes.
#include <emscripten/emscripten.h>  // Required for: emscripten_set_main_loop_arg

#include <cstdlib>  // Required for: std::strtoull
#include <string>

#include "app/web/WebApp.h"

namespace {

velmora::web::WebOptions parseOptions(int argc, char** argv) {
    velmora::web::WebOptions options;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--seed") options.seed = std::strtoull(argv[++i], nullptr, 10);
    return options;
}

void runFrame(void* app) { static_cast<velmora::web::WebApp*>(app)->frame(); }

}  // namespace

int main(int argc, char** argv) {
    // Lives as long as the page: main() hands over to the browser and never comes back.
    static velmora::web::WebApp app;
    if (!app.start(parseOptions(argc, argv))) return 1;
    // 0 frames per second: paced by the display's animation frames.
    emscripten_set_main_loop_arg(runFrame, &app, 0, true);
    return 0;
}
