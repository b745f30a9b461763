#pragma once
// The desktop program: opens the window, sets the game up on an engine (the same session
// the headless runner uses, so preferences, seed and log behave alike), plugs in the
// OpenAL device, and then either lets a person play (input from the window, frames paced
// to real time) or plays a scenario script in the window, drawing every frame the script
// runs and writing the screenshots asked for. A script's `restart` makes a new engine;
// the window, renderer and device follow it there.
#include <chrono>
#include <memory>
#include <string>

#include "app/desktop/DesktopOptions.h"
#include "frontend/desktop/DesktopWindow.h"
#include "frontend/gl/FrameLog.h"
#include "frontend/gl/FrameRenderer.h"
#include "frontend/gl/FrameStats.h"
#include "frontend/input/KeyboardShortcuts.h"
#include "frontend/input/PadControls.h"
#include "runner/MatchRecord.h"

namespace velmora::headless {
class HeadlessSession;
}

namespace velmora::engine {
class Engine;
class Scene;
}  // namespace velmora::engine

namespace velmora::frontend {
class OpenAlBackend;
}

namespace velmora::desktop {

class DesktopApp {
public:
    // Exit codes besides the script runner's 0, 1 and 2 (a refused court file is a 2 as
    // well, as in the headless runner).
    static constexpr int kBadCourtFile = 2;
    static constexpr int kNoWindow = 3;
    static constexpr int kNoRenderer = 4;
    // A frame log that cannot be written is refused as a bad command line is.
    static constexpr int kBadFrameLog = 2;

    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    int run();

private:
    using Clock = std::chrono::steady_clock;

    int start();
    // Makes `engine` the program's: the modules in the game's order (when the game is
    // not installed yet), the sound device, the flags and uniforms, the quality options,
    // and in script mode the hook that draws every frame.
    void adopt(engine::Engine& engine, bool gameInstalled);
    int play();
    int runScript();
    // Draws the current state, writes due screenshots, presents and (unless --fast) waits
    // for the frame's turn; counts the frame for --stats.
    void present();
    void screenshot(const std::string& file);
    void syncDevice();
    void followAudio();
    // The last screenshot, the stats and the record; false when the record cannot be written.
    bool finish();

    DesktopOptions options_;
    frontend::DesktopWindow window_;
    std::unique_ptr<headless::HeadlessSession> session_;
    frontend::FrameRenderer renderer_;
    frontend::KeyboardShortcuts shortcuts_;
    frontend::PadControls pad_;
    frontend::OpenAlBackend* audio_ = nullptr;  // owned by the engine's audio system
    frontend::FrameStats stats_;
    frontend::FrameLog frameLog_;
    // The scene the last frame drew, so the log can name a newly loaded one.
    const engine::Scene* loggedScene_ = nullptr;
    std::string loggedSceneName_;
    double frameCpu_ = 0.0;  // the process's CPU seconds when the frame began
    static double processCpuSeconds();
    Clock::time_point frameStart_{};
    frontend::DrawStats lastDraw_{};
    bool soundReported_ = false;
    // Kept with --record: the window's input as the mapper queues it, and each frame's length.
    headless::MatchRecord record_;
};

}  // namespace velmora::desktop
