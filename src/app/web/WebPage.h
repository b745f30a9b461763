#pragma once
// What the game asks of the page around it (web/index.html): the canvas size in device
// pixels and in page (CSS) pixels, the pixel ratio, the device memory the browser admits
// to, and telling the page that the first frame is on the screen. Thin wrappers over the
// page's JavaScript; every call is safe before the page has laid out (it returns defaults).
#include <string>

#include "platform/Math.h"

namespace velmora::web {

class WebPage {
public:
    // The CSS selector of the game's canvas.
    static constexpr const char* kCanvas = "#game";

    // Drawing-buffer size of the canvas, device pixels (at least 1 x 1).
    static void canvasPixels(int& width, int& height);
    // Size of the canvas on the page, CSS pixels.
    static engine::Vec2 canvasCssSize();
    // Device pixels per CSS pixel as the page uses it (capped by the page).
    static float pixelRatio();
    // The browser's device memory estimate in MB (Chrome rounds it to 0.25..8 GB); 0 when
    // it gives none.
    static int deviceMemoryMB();
    // Fits the canvas to the window again (after something resized it).
    static void refit();
    // Tells the page the game is drawing: it hides the loading screen and marks the page
    // as running (velmoraRunning, velmoraFirstFrameMs).
    static void reportRunning();
    // Shows the page's problem panel with `title` and `text`.
    static void reportProblem(const std::string& title, const std::string& text);
};

}  // namespace velmora::web
