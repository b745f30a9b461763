/*
 * Runs the game in a window, from opening it to the exit code. run() calls start(), which brings
 * up the window, the renderer and the session in that order, then play() or runScript() drives the
 * frames and finish() writes what was asked for. Both ways of driving end a frame in present(),
 * called directly by the play loop and through a FrameHook in script mode. adopt() fits an engine
 * to this program and runs again for the engine a restart makes, so methods ask session_->engine()
 * anew instead of keeping a reference.
 */
#include "app/desktop/DesktopApp.h"

#include <time.h>    // Required for: clock_gettime (the process's CPU time)
#include <unistd.h>  // Required for: sysconf (installed memory)

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "frontend/audio/OpenAlBackend.h"
#include "frontend/desktop/FrameHook.h"
#include "frontend/gl/Gl.h"
#include "frontend/gl/ProceduralTextures.h"
#include "frontend/gl/Screenshot.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PhysicsModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/share/ShareModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "runner/HeadlessSession.h"
#include "runner/ScenarioRunner.h"
#include "runner/StateDump.h"
#include "runner/StateHash.h"

namespace velmora::desktop {

namespace {

// Installed memory in MB; nullopt where the system does not say.
std::optional<int> installedMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell, so both are checked before they are multiplied.
    if (pages <= 0 || pageSize <= 0) return std::nullopt;
    // Widened before the product, which would overflow a 32-bit long: 4194304 pages of 4096 bytes
    // come to 16384 MB.
    const long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    // The cap of 1048576 MB keeps the cast within int and equals the largest value --memory-mb
    // takes.
    return static_cast<int>(std::min<long long>(mb, 1 << 20));
}

}  // namespace

namespace {

// The bold face sits next to the regular one in Debian's fonts-dejavu-core.
std::string boldFontPath(const std::string& regular) {
    // Searched from the end, so a folder of the same name earlier in the path does no harm:
    // "/fonts/DejaVuSans.ttf" gives "/fonts/DejaVuSans-Bold.ttf". A path without the name comes
    // back unchanged, and bold text then uses the regular face.
    const std::string name = "DejaVuSans.ttf";
    const auto at = regular.rfind(name);
    if (at == std::string::npos) return regular;
    return regular.substr(0, at) + "DejaVuSans-Bold.ttf";
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

// Defined here because the unique_ptr needs the complete HeadlessSession, which the header only
// declares. Members go in reverse order of declaration, so the renderer and then the session are
// destroyed while the window still exists.
DesktopApp::~DesktopApp() = default;

int DesktopApp::run() {
    // A failed start returns without finish(), which needs a session to work on.
    if (const int rc = start(); rc != 0) return rc;
    // finish() stands first in the condition below, so it runs after a failed script too. The
    // script's own nonzero code wins over the 2 for an unwritten record.
    const int rc = options_.scriptFile.empty() ? play() : runScript();
    // A record asked for and not written is a failed run.
    return finish() || rc != 0 ? rc : 2;
}

int DesktopApp::start() {
    frontend::DesktopWindow::Options w;
    w.width = options_.width;
    w.height = options_.height;
    w.fullscreen = options_.fullscreen;
    w.visible = !options_.hidden;
    std::string error;
    if (!window_.open(w, error)) {
        std::cerr
            << "velmora: " << error << "\n"
            << "velmora: without a display, play in the browser (the web build) or headless:\n"
            << "         velmora-headless autoplay   or   velmora-headless script FILE\n";
        return kNoWindow;
    }
    // The renderer comes after the window, since OpenGL calls need the context that goes with it.
    if (!renderer_.init(VELMORA_FONT_PATH, boldFontPath(VELMORA_FONT_PATH))) {
        std::cerr << "velmora: the renderer cannot start (see the log above)\n";
        return kNoRenderer;
    }
    // Warming up happens before the frame clock starts, so its cost is in no frame's figures. The
    // time is logged further down, once the session's log has its echo setting.
    const Clock::time_point warming = Clock::now();
    renderer_.warmUp();
    const double warmMs = std::chrono::duration<double, std::milli>(Clock::now() - warming).count();

    // Opened before the session is built, so a path that cannot be written ends the run before the
    // game is set up.
    if (!options_.frameLogFile.empty() && !frameLog_.open(options_.frameLogFile)) {
        std::cerr << "velmora: cannot write the frame log " << options_.frameLogFile << "\n";
        return kBadFrameLog;
    }

    headless::SessionOptions s;
    s.seed = options_.seed;
    // The device memory the quality rules and the ad gates read: this machine's, unless
    // --memory-mb plays another device.
    s.memoryMB = options_.memoryMB ? options_.memoryMB : installedMemoryMB();
    s.prefsPath = options_.prefsPath;
    s.echoLog = !options_.quiet;
    // Playing starts cold, with test advertisements that fill; a script starts where it
    // says (--boot) with advertisements only when --ads asks for them.
    const bool playing = options_.scriptFile.empty();
    s.boot = playing || options_.boot;
    // The user's settings follow the default: playing with "latency=2" gives "fill=1,latency=2",
    // while a script gets the text as it was typed.
    s.ads = playing ? "fill=1" + (options_.ads.empty() ? "" : "," + options_.ads) : options_.ads;
    // The session gets the address of record_, and without --record it gets none. finish() later
    // asks the session to save it.
    if (!options_.recordFile.empty()) s.record = &record_;
    session_ = std::make_unique<headless::HeadlessSession>(s);
    session_->log().setEcho(!options_.quiet);
    if (!session_->gameInstalled()) {
        std::cerr << "velmora: the court file is refused (see above); nothing to play\n";
        return kBadCourtFile;
    }
    engine::logInfo("velmora: drawing with " + window_.description());
    engine::logInfo("velmora: programs drawn once at start in " +
                    std::to_string(static_cast<int>(warmMs)) + " ms");
    adopt(session_->engine(), true);
    // Playing opens store pages in the user's browser; a script's presses only record them.
    if (engine::ShareModule* share = engine::shareOf(session_->engine()); share && playing)
        share->opener().setMode(engine::UrlOpener::Mode::Spawn);
    // A restart hands over its engine before the game is set up on it, hence false, which makes
    // adopt() add the interface and physics modules itself.
    session_->setRestartSetup([this](engine::Engine& engine) { adopt(engine, false); });
    // Both clocks are read last, so the set-up above does not count as part of the first frame.
    frameStart_ = Clock::now();
    frameCpu_ = processCpuSeconds();
    return 0;
}

void DesktopApp::adopt(engine::Engine& engine, bool gameInstalled) {
    engine.device().platform = "desktop";
    engine.device().screenWidth = window_.width();
    engine.device().screenHeight = window_.height();
    if (!gameInstalled) {
        // The game's set-up keeps modules that are there: these go in its order.
        engine.addModule<engine::UiSystem>();
        engine.addModule<engine::PhysicsModule>();
    }
    engine::AudioSystem* audio = engine::audioOf(engine);
    if (!audio) audio = &engine.addModule<engine::AudioSystem>();
    // After a restart this still points at the former engine's backend. It is cleared first so
    // that followAudio() finds null, not a stale pointer, when no device opens this time.
    audio_ = nullptr;
    std::unique_ptr<frontend::OpenAlBackend> device =
        options_.sound ? frontend::OpenAlBackend::open() : nullptr;
    if (device) {
        // The plain pointer is taken before the move below gives the backend to the audio system,
        // which owns it from then on.
        audio_ = device.get();
        if (!soundReported_)
            engine::logInfo(std::string("velmora: sound through ") +
                            (device->deviceName() ? device->deviceName() : "?"));
        audio->setBackend(std::move(device));
    } else if (!soundReported_) {
        engine::logWarning(options_.sound
                               ? "velmora: no sound device: the game runs silent"
                               : "velmora: sound off (--no-sound): the game runs silent");
    }
    // Set after the first engine, so a restart does not repeat the message about sound.
    soundReported_ = true;
    engine::RenderModule* render = engine::renderOf(engine);
    if (!render) render = &engine.addModule<engine::RenderModule>();
    frontend::ProceduralTextures::addCountryTextures(render->textures());

    engine::QualitySettings& q = engine.quality();
    // A sample count from the command line goes into the quality settings and skips the software
    // check. Otherwise a software renderer is limited through the renderer's own maximum, and the
    // quality setting stays as it was.
    if (options_.samples) {
        q.antiAliasing = *options_.samples;
    } else if (frontend::FrameRenderer::softwareRenderer() && renderer_.maxSamples() > 1) {
        renderer_.setMaxSamples(1);
        engine::logInfo(
            "velmora: a software renderer: multisampling off (--samples N turns it on)");
    }
    if (options_.resolutionScale) q.resolutionScale = *options_.resolutionScale;
    if (options_.noShadows) q.shadows = false;

    if (!options_.scriptFile.empty()) {
        // The runner steps the engine itself; each frame it runs is drawn at the frame's end.
        // What the window receives meanwhile is dropped: the script is the only player.
        engine.addModule<frontend::FrameHook>([this](engine::Engine&) {
            window_.poll();
            engine::Input ignored;
            window_.input().flush(ignored);
            syncDevice();
            followAudio();
            present();
        });
    }
}

// play() calls this between polling and stepping, so a resized window is known to the game in the
// same frame. In script mode it runs in the hook at the frame's end, so the next step sees the new
// size.
void DesktopApp::syncDevice() {
    engine::DeviceInfo& d = session_->engine().device();
    d.screenWidth = window_.width();
    d.screenHeight = window_.height();
}

// Runs after the engine's step, so the sound takes the time scale that step left behind. audio_ is
// null when the game runs silent.
void DesktopApp::followAudio() {
    if (audio_) audio_->followTimeScale(session_->engine().time().timeScale);
}

// Call this after render() and before swap(): once the buffers are swapped, the back buffer's
// contents are undefined.
void DesktopApp::screenshot(const std::string& file) {
    frontend::Screenshot::write(file, window_.width(), window_.height());
    if (options_.marks.empty()) return;
    // Where the marked objects are on the picture: image pixels, origin top left.
    engine::Engine& engine = session_->engine();
    const float height = static_cast<float>(window_.height());
    nlohmann::json marks = nlohmann::json::object();
    const engine::Camera* camera = engine::Camera::main(engine.scene());
    const engine::UiSystem* ui = engine.module<engine::UiSystem>();
    for (const std::string& name : options_.marks) {
        const engine::GameObject* o = engine.scene().find(name);
        // A name that is not in the scene gets no entry at all. An object found without a usable
        // rectangle or camera still gets its "shown" value.
        if (!o) continue;
        nlohmann::json m;
        m["shown"] = o->activeInHierarchy();
        if (const auto* rt = o->getComponent<engine::RectTransform>();
            rt && ui && ui->isShowing(*o)) {
            // Screen y grows upwards and image y downwards, so the top edge is the height minus
            // max y: in a 720 pixel window a rectangle reaching up to 700 starts at image row 20.
            const engine::UiRect r = rt->screenRect();
            m["rect"] = {r.min.x, height - r.max().y, r.width(), r.height()};
        } else if (camera) {
            // An interface element that is not showing ends up here as well and gets a point
            // instead of a rectangle. Only y is flipped; z is passed on as it came.
            const engine::Vec3 p = camera->worldToScreenPoint(o->transform().position());
            m["point"] = {p.x, height - p.y, p.z};
        }
        marks[name] = m;
    }
    std::ofstream(file + ".json") << marks.dump(1) << "\n";
}

void DesktopApp::present() {
    engine::Engine& engine = session_->engine();
    const Clock::time_point stepped = Clock::now();
    lastDraw_ = renderer_.render(engine, window_.width(), window_.height());
    const Clock::time_point drawn = Clock::now();
    // Shots are taken between drawing and swapping. Reading and writing them falls after `drawn`,
    // so a logged frame carries that time in finishSeconds.
    for (const auto& shot : options_.frameShots)
        if (shot.frame == engine.time().frameCount) screenshot(shot.file);
    window_.swap();
    // Waits for the GPU, so that `done` includes its work. The wait stalls the program, so it is
    // made only when times are being reported.
    if (options_.stats || frameLog_.isOpen()) glFinish();
    const Clock::time_point done = Clock::now();
    // The length runs from frameStart_ to the end of the swap and leaves out the pacing sleep
    // below.
    stats_.add(std::chrono::duration<double>(done - frameStart_).count(), lastDraw_.drawCalls,
               lastDraw_.triangles);
    if (frameLog_.isOpen()) {
        using Seconds = std::chrono::duration<double>;
        frontend::FrameLog::Frame f;
        f.number = engine.time().frameCount;
        // The three spans meet end to end: 4 ms of stepping, 3 of drawing and 5 of finishing make
        // the 12 ms that stats_ received.
        f.stepSeconds = Seconds(stepped - frameStart_).count();
        f.drawSeconds = Seconds(drawn - stepped).count();
        f.finishSeconds = Seconds(done - drawn).count();
        // The difference between two readings, one per logged frame. Sleeping uses no CPU time, so
        // pacing hardly shows in it.
        const double cpu = processCpuSeconds();
        f.cpuSeconds = cpu - frameCpu_;
        frameCpu_ = cpu;
        const engine::Scene& scene = engine.scene();
        // Address and name are both compared, because a new scene may land at the old address or
        // carry the old name. The stored pointer is only compared, never followed. It starts as
        // null, so the first logged frame reports its scene.
        if (&scene != loggedScene_ || scene.name() != loggedSceneName_) {
            f.sceneLoaded = scene.name().empty() ? "(unnamed)" : scene.name();
            loggedScene_ = &scene;
            loggedSceneName_ = scene.name();
        }
        frameLog_.add(f, lastDraw_);
    }
    if (!options_.fast) {
        // The lower limit of 1 keeps a target rate of zero or less out of the division. At 60 the
        // wait lasts until about 16.7 ms after frameStart_, and a frame that took longer does not
        // wait.
        const int fps = std::max(1, engine.quality().targetFrameRate);
        std::this_thread::sleep_until(frameStart_ + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(1.0 / fps)));
    }
    // Taken from the clock, not from the planned time, so one slow frame is not followed by a rush
    // of short ones.
    frameStart_ = Clock::now();
}

// Counts the time of all the process's threads, so a frame can use more CPU seconds than it
// lasted.
double DesktopApp::processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int DesktopApp::play() {
    // Both listeners look the engine up at each event, so they reach the current one and not the
    // one that ran when they were set.
    window_.input().setKeyListener(
        [this](const std::string& key) { shortcuts_.keyDown(key, session_->engine()); });
    window_.input().setPadListener(
        [this](const frontend::PadState& pad) { pad_.padChanged(pad, session_->engine()); });
    const Clock::time_point begin = Clock::now();
    Clock::time_point last = begin;
    while (!window_.shouldClose() && !session_->quitRequested()) {
        engine::Engine& engine = session_->engine();
        // The order matters: polling gathers events, flush() hands them to the engine's input, and
        // only then does advance() step the game with them.
        window_.poll();
        syncDevice();
        window_.input().flush(engine.input());
        const Clock::time_point now = Clock::now();
        // The step covers the real time since the last one, drawing and pacing included. The first
        // step is close to zero.
        session_->advance(static_cast<float>(std::chrono::duration<double>(now - last).count()));
        pad_.afterFrame(engine);
        last = now;
        followAudio();
        present();
        // Tested after the frame, so even a tiny limit draws one frame; 0 never ends the loop.
        if (options_.quitAfter > 0.0 &&
            std::chrono::duration<double>(Clock::now() - begin).count() >= options_.quitAfter)
            break;
    }
    return 0;
}

// Nothing is drawn here: the hook from adopt() presents each frame the runner steps. The runner's
// result becomes the exit code unless it is 0 and finish() fails.
int DesktopApp::runScript() {
    headless::ScenarioRunner runner(*session_, options_.scriptFile, std::cout, std::cerr);
    return runner.runFile(options_.scriptFile);
}

bool DesktopApp::finish() {
    engine::Engine& engine = session_->engine();
    // Stays true without --record, so such a run cannot fail here.
    bool saved = true;
    if (!options_.recordFile.empty()) {
        std::string error;
        if (session_->saveRecord(options_.recordFile, error))
            engine::logInfo("velmora: the match record is in " + options_.recordFile +
                            ", ending in state-hash " +
                            headless::StateHash::hex(headless::StateHash::ofState(
                                headless::StateDump(engine, &session_->log()).build())));
        else
            std::cerr << "velmora: " << error << "\n";
        saved = error.empty();
    }
    if (!options_.screenshotFile.empty()) {
        // Drawn again because the last present() has already swapped its picture away. This draw
        // bypasses present(), so neither the stats nor the frame log count it.
        renderer_.render(engine, window_.width(), window_.height());
        screenshot(options_.screenshotFile);
        window_.swap();
    }
    if (options_.stats) {
        std::cout << "velmora stats: " << stats_.summary() << " window " << window_.width() << "x"
                  << window_.height() << " samples " << renderer_.target().samples() << " shadows "
                  << (engine.quality().shadows ? "on" : "off") << " renderer "
                  << window_.description() << std::endl;
    }
    return saved;
}

}  // namespace velmora::desktop
