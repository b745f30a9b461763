// velmora (web): the game in a browser page, WebAssembly and WebGL2. The page
// (web/index.html) fits the canvas, shows the download and passes its address's options:
// ?seed=N, ?samples=N, ?scale=F (resolution scale) and ?shadows=0.
// Start-up makes the context, the engine and the game; then the browser calls one frame
// per animation frame of the display until the page closes.
#include <emscripten/emscripten.h>  // Required for: emscripten_set_main_loop_arg

#include <cstdlib>  // Required for: std::strtoull, std::atoi, std::atof
#include <string>

#include "app/web/WebApp.h"

namespace {

velmora::web::WebOptions parseOptions(int argc, char** argv) {
    velmora::web::WebOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--samples" && hasValue) {
            options.samples = std::atoi(argv[++i]);
        } else if (arg == "--resolution-scale" && hasValue) {
            options.resolutionScale = static_cast<float>(std::atof(argv[++i]));
        } else if (arg == "--no-shadows") {
            options.noShadows = true;
        } else if (arg == "--no-boot") {
            options.boot = false;
        } else if (arg == "--ads" && hasValue) {
            options.ads = argv[++i];
        }
    }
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
