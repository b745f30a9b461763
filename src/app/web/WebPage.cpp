// The game's calls into its page: canvas sizes, pixel ratio, device memory, "running".
#include "app/web/WebPage.h"

#include <emscripten/emscripten.h>  // Required for: EM_JS, EMSCRIPTEN_KEEPALIVE
// Required for: emscripten_get_canvas_element_size, emscripten_get_element_css_size
#include <emscripten/html5.h>

#include <algorithm>  // Required for: std::max

// The JavaScript below is no C++ for the formatter.
// clang-format off
EM_JS(double, velmora_page_pixel_ratio, (), {
    var canvas = Module['canvas'];
    if (canvas && canvas.clientWidth > 0) return canvas.width / canvas.clientWidth;
    return window.devicePixelRatio || 1;
});

EM_JS(double, velmora_page_device_memory_gb, (),
      { return (navigator && navigator.deviceMemory) ? navigator.deviceMemory : 0; });

EM_JS(void, velmora_page_refit, (), {
    if (window.velmoraPage) window.velmoraPage.fit();
});

EM_JS(void, velmora_page_running, (), {
    if (window.velmoraPage) window.velmoraPage.running();
});

EM_JS(void, velmora_page_problem, (const char* title, const char* text), {
    if (window.velmoraPage && window.velmoraPage.problem)
        window.velmoraPage.problem(UTF8ToString(title), UTF8ToString(text));
});
// clang-format on

namespace velmora::web {

void WebPage::canvasPixels(int& width, int& height) {
    width = 1;
    height = 1;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    width = std::max(width, 1);
    height = std::max(height, 1);
}

engine::Vec2 WebPage::canvasCssSize() {
    double w = 0.0;
    double h = 0.0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float WebPage::pixelRatio() { return static_cast<float>(velmora_page_pixel_ratio()); }

int WebPage::deviceMemoryMB() { return static_cast<int>(velmora_page_device_memory_gb() * 1024.0); }

void WebPage::refit() { velmora_page_refit(); }

void WebPage::reportRunning() { velmora_page_running(); }

void WebPage::reportProblem(const std::string& title, const std::string& text) {
    velmora_page_problem(title.c_str(), text.c_str());
}

}  // namespace velmora::web
