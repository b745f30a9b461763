#pragma once
// The game in a browser page: the engine with the game installed on it, preferences in
// localStorage, a WebGL2 context on the page's canvas drawn by the shared frame renderer
// (the desktop's shaders and code), sound through the shared OpenAL device (the browser
// lets it start at the first touch or click), the browser's input with the desktop's
// keyboard shortcuts, the on-screen keyboard bridge and the page's read-only state hook.
// The page paces it: one frame per animation frame of the display, none while hidden.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontend/gl/FrameRenderer.h"
#include "frontend/input/KeyboardShortcuts.h"
#include "frontend/input/PadControls.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velmora::frontend {
class OpenAlBackend;
}

namespace velmora::web {

class WebHooks;
class WebInput;
class WebTextField;

struct WebOptions {
    std::uint64_t seed = 1;
    // Quality overrides, as the desktop program's --samples, --resolution-scale and
    // --no-shadows (the page passes ?samples=N&scale=F&shadows=0).
    std::optional<int> samples;
    std::optional<float> resolutionScale;
    bool noShadows = false;
    // The cold start (splash, then the match scene) with test advertisements that fill;
    // false (?boot=0): the match scene at once, advertisements only when `ads` asks.
    bool boot = true;
    // The local test ad networks' settings on top of that default (?ads=...).
    std::string ads;
    // Where the preloaded files sit in the page's file system.
    const char* assetDir = "/assets";
    const char* fontPath = "/fonts/DejaVuSans.ttf";
    const char* boldFontPath = "/fonts/DejaVuSans-Bold.ttf";
};

class WebApp {
public:
    // The smallest text drawn, CSS pixels: readable on a phone held sideways.
    static constexpr float kMinimumTextCss = 14.0f;

    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Makes the GL context, the engine and the game, and hooks up the page. False when the
    // game cannot run here; the page then shows why.
    bool start(const WebOptions& options);
    // One animation frame: the time since the last one, the engine's frame, drawing.
    void frame();
    // The page was hidden or shown again: no drawing while hidden, and no catching up on
    // the time it was away.
    void setVisible(bool visible);

    engine::Engine& engine() { return *engine_; }

private:
    bool createContext();
    void updateDevice();
    void startAudio();
    void applyQuality(const WebOptions& options);

    engine::LogSink log_;
    std::unique_ptr<engine::ScopedLogSink> scopedLog_;
    std::unique_ptr<engine::Engine> engine_;
    frontend::FrameRenderer renderer_;
    frontend::KeyboardShortcuts shortcuts_;
    frontend::PadControls pad_;
    frontend::OpenAlBackend* audio_ = nullptr;  // owned by the engine's audio system
    std::unique_ptr<WebInput> input_;
    std::unique_ptr<WebTextField> text_;
    std::unique_ptr<WebHooks> hooks_;
    int context_ = 0;
    double lastFrameMs_ = 0.0;
    bool visible_ = true;
    bool reportedRunning_ = false;
    bool audioStarted_ = false;
    bool reportedQuit_ = false;
};

}  // namespace velmora::web
