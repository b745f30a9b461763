#include "app/desktop/DesktopApp.h"

#include <iostream>
#include <thread>

#include "app/headless/HeadlessSession.h"
#include "app/headless/ScenarioRunner.h"
#include "frontend/FrameHook.h"
#include "frontend/Gl.h"
#include "frontend/OpenAlBackend.h"
#include "frontend/ProceduralTextures.h"
#include "frontend/Screenshot.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderModule.h"

namespace velmora::desktop {

namespace {

// The bold face sits next to the regular one in Debian's fonts-dejavu-core.
std::string boldFontPath(const std::string& regular) {
    const std::string name = "DejaVuSans.ttf";
    const auto at = regular.rfind(name);
    if (at == std::string::npos) return regular;
    return regular.substr(0, at) + "DejaVuSans-Bold.ttf";
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() = default;

int DesktopApp::run() {
    if (const int rc = start(); rc != 0) return rc;
    const int rc = options_.scriptFile.empty() ? play() : runScript();
    finish();
    return rc;
}

int DesktopApp::start() {
    frontend::DesktopWindow::Options w;
    w.width = options_.width;
    w.height = options_.height;
    w.fullscreen = options_.fullscreen;
    w.visible = !options_.hidden;
    std::string error;
    if (!window_.open(w, error)) {
        std::cerr << "velmora: " << error << "\n"
                  << "velmora: without a display, play in the browser (the web build) or headless:\n"
                  << "         velmora-headless autoplay   or   velmora-headless script FILE\n";
        return kNoWindow;
    }

    headless::SessionOptions s;
    s.seed = options_.seed;
    s.memoryMB = options_.memoryMB;
    s.prefsPath = options_.prefsPath;
    session_ = std::make_unique<headless::HeadlessSession>(s);
    session_->log().setEcho(!options_.quiet);
    engine::Engine& engine = session_->engine();
    engine.device().platform = "desktop";
    syncDevice();
    engine::logInfo("velmora: drawing with " + window_.description());

    if (engine::AudioSystem* audio = engine::audioOf(engine)) {
        std::unique_ptr<frontend::OpenAlBackend> device = options_.sound ? frontend::OpenAlBackend::open() : nullptr;
        if (device) {
            audio_ = device.get();
            engine::logInfo(std::string("velmora: sound through ") + (device->deviceName() ? device->deviceName() : "?"));
            audio->setBackend(std::move(device));
        } else {
            engine::logWarning(options_.sound ? "velmora: no sound device: the game runs silent"
                                              : "velmora: sound off (--no-sound): the game runs silent");
        }
    }
    if (engine::RenderModule* render = engine::renderOf(engine))
        frontend::ProceduralTextures::addCountryTextures(render->textures());

    if (!renderer_.init(VELMORA_FONT_PATH, boldFontPath(VELMORA_FONT_PATH))) {
        std::cerr << "velmora: the renderer cannot start (see the log above)\n";
        return kNoRenderer;
    }
    applyQuality();
    frameStart_ = Clock::now();
    return 0;
}

void DesktopApp::applyQuality() {
    engine::QualitySettings& q = session_->engine().quality();
    if (options_.samples) {
        q.antiAliasing = *options_.samples;
    } else if (frontend::FrameRenderer::softwareRenderer()) {
        renderer_.setMaxSamples(1);
        engine::logInfo("velmora: a software renderer: multisampling off (--samples N turns it on)");
    }
    if (options_.resolutionScale) q.resolutionScale = *options_.resolutionScale;
    if (options_.noShadows) q.shadows = false;
}

void DesktopApp::syncDevice() {
    engine::DeviceInfo& d = session_->engine().device();
    d.screenWidth = window_.width();
    d.screenHeight = window_.height();
}

void DesktopApp::followAudio() {
    if (audio_) audio_->followTimeScale(session_->engine().time().timeScale);
}

void DesktopApp::present(bool counted) {
    engine::Engine& engine = session_->engine();
    lastDraw_ = renderer_.render(engine, window_.width(), window_.height());
    for (const auto& shot : options_.frameShots)
        if (shot.frame == engine.time().frameCount) frontend::Screenshot::write(shot.file, window_.width(), window_.height());
    window_.swap();
    if (options_.stats) glFinish();
    const Clock::time_point done = Clock::now();
    if (counted)
        stats_.add(std::chrono::duration<double>(done - frameStart_).count(), lastDraw_.drawCalls, lastDraw_.triangles);
    if (!options_.fast) {
        const int fps = std::max(1, engine.quality().targetFrameRate);
        std::this_thread::sleep_until(frameStart_ + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(1.0 / fps)));
    }
    frameStart_ = Clock::now();
}

int DesktopApp::play() {
    engine::Engine& engine = session_->engine();
    window_.input().setKeyListener([this](const std::string& key) { shortcuts_.keyDown(key, session_->engine()); });
    const Clock::time_point begin = Clock::now();
    Clock::time_point last = begin;
    while (!window_.shouldClose() && !engine.quitRequested()) {
        window_.poll();
        syncDevice();
        window_.input().flush(engine.input());
        const Clock::time_point now = Clock::now();
        engine.advance(static_cast<float>(std::chrono::duration<double>(now - last).count()));
        last = now;
        followAudio();
        present(true);
        if (options_.quitAfter > 0.0 && std::chrono::duration<double>(Clock::now() - begin).count() >= options_.quitAfter)
            break;
    }
    return 0;
}

int DesktopApp::runScript() {
    engine::Engine& engine = session_->engine();
    // The runner steps the engine itself; each frame it runs is drawn from the frame's end.
    // What the window receives meanwhile is dropped: the script is the only player.
    engine.addModule<frontend::FrameHook>([this](engine::Engine&) {
        window_.poll();
        engine::Input ignored;
        window_.input().flush(ignored);
        syncDevice();
        followAudio();
        present(true);
    });
    headless::ScenarioRunner runner(*session_, options_.scriptFile, std::cout, std::cerr);
    return runner.runFile(options_.scriptFile);
}

void DesktopApp::finish() {
    engine::Engine& engine = session_->engine();
    if (!options_.screenshotFile.empty()) {
        renderer_.render(engine, window_.width(), window_.height());
        frontend::Screenshot::write(options_.screenshotFile, window_.width(), window_.height());
        window_.swap();
    }
    if (options_.stats) {
        std::cout << "velmora stats: " << stats_.summary() << " window " << window_.width() << "x" << window_.height()
                  << " samples " << renderer_.target().samples() << " shadows "
                  << (engine.quality().shadows ? "on" : "off") << " renderer " << window_.description() << std::endl;
    }
}

}  // namespace velmora::desktop
