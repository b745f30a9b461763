// The game in a browser page: set-up, one frame per animation frame, visibility.
#include "app/web/WebApp.h"

#include <emscripten/emscripten.h>   // Required for: emscripten_get_now, emscripten_pause_main_loop
#include <emscripten/html5.h>        // Required for: emscripten_set_visibilitychange_callback
#include <emscripten/html5_webgl.h>  // Required for: emscripten_webgl_create_context

#include <algorithm>  // Required for: std::max
#include <string>     // Required for: std::to_string

#include "app/web/WebHaptics.h"
#include "app/web/WebHooks.h"
#include "app/web/WebInput.h"
#include "app/web/WebPage.h"
#include "app/web/WebTextField.h"
#include "frontend/audio/OpenAlBackend.h"
#include "frontend/gl/Gl.h"
#include "frontend/gl/ProceduralTextures.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/LocalStoragePreferences.h"
#include "platform/render/RenderModule.h"
#include "platform/share/ShareModule.h"
#include "scenes/Game.h"

namespace velmora::web {

namespace {

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* app) {
    static_cast<WebApp*>(app)->setVisible(!e->hidden);
    return EM_FALSE;
}

}  // namespace

WebApp::WebApp() = default;

WebApp::~WebApp() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebApp::createContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // With alpha, the canvas's colour buffer has the RGBA8 format of the renderer's
    // multisampled target, which WebGL2 insists on for the resolve blit; the alpha is
    // filled to opaque after each frame so the page never shows through.
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer multisamples its own target, as on the desktop.
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    context_ = emscripten_webgl_create_context(WebPage::kCanvas, &attributes);
    if (context_ <= 0) return false;
    return emscripten_webgl_make_context_current(context_) == EMSCRIPTEN_RESULT_SUCCESS;
}

void WebApp::startAudio() {
    engine::AudioSystem* audio = engine::audioOf(*engine_);
    if (audio == nullptr) return;
    std::unique_ptr<frontend::OpenAlBackend> device = frontend::OpenAlBackend::open();
    if (!device) {
        engine::logWarning("web: no sound device: the game runs silent");
        return;
    }
    audio_ = device.get();
    audio->setBackend(std::move(device));
}

void WebApp::applyQuality(const WebOptions& options) {
    engine::QualitySettings& q = engine_->quality();
    if (options.samples) q.antiAliasing = *options.samples;
    if (options.resolutionScale) q.resolutionScale = *options.resolutionScale;
    if (options.noShadows) q.shadows = false;
}

void WebApp::updateDevice() {
    engine::DeviceInfo& device = engine_->device();
    WebPage::canvasPixels(device.screenWidth, device.screenHeight);
    // A CSS pixel is 1/96 inch.
    device.dpi = 96.0f * WebPage::pixelRatio();
}

bool WebApp::start(const WebOptions& options) {
    const double startMs = emscripten_get_now();
    log_.setEcho(true);
    scopedLog_ = std::make_unique<engine::ScopedLogSink>(log_);

    WebPage::refit();
    if (!createContext()) {
        WebPage::reportProblem(
            "This browser has no WebGL 2",
            "The page could not get a WebGL 2 context for the court. Try a current browser "
            "with hardware acceleration turned on.");
        return false;
    }

    engine::Engine::Options engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.device.platform = "web";
    if (const int memory = WebPage::deviceMemoryMB(); memory > 0)
        engineOptions.device.memoryMB = memory;
    engine_ = std::make_unique<engine::Engine>(engineOptions);
    updateDevice();
    engine_->setPreferences(engine::LocalStoragePreferences::open());

    const double rendererMs = emscripten_get_now();
    if (!renderer_.init(options.fontPath, options.boldFontPath)) {
        WebPage::reportProblem("The game cannot draw here",
                               "Its shaders or its font failed to load (see the console).");
        return false;
    }

    input_ = std::make_unique<WebInput>(engine_->input());
    text_ = std::make_unique<WebTextField>(*engine_);
    input_->setReleaseListener([this](engine::Vec2 at) { text_->pointerReleased(at); });
    input_->setTypingCheck([] { return WebTextField::typing(); });
    input_->mapper().setKeyListener(
        [this](const std::string& key) { shortcuts_.keyDown(key, *engine_); });
    input_->mapper().setPadListener(
        [this](const frontend::PadState& pad) { pad_.padChanged(pad, *engine_); });
    hooks_ = std::make_unique<WebHooks>(*engine_, log_);
    engine_->addModule<WebHaptics>();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);

    const double gameMs = emscripten_get_now();
    GameOptions game;
    game.assetDir = options.assetDir;
    game.boot = options.boot;
    try {
        game.ads = engine::AdConfig::parse(
            options.ads, options.boot ? engine::AdConfig{} : GameOptions::quietAds());
    } catch (const engine::AdConfigError& e) {
        engine::logWarning(std::string("velmora: ?ads= is refused: ") + e.what());
    }
    if (!installGame(*engine_, game)) {
        WebPage::reportProblem("The game cannot start",
                               "Its court data could not be read (see the console).");
        return false;
    }
    applyQuality(options);
    // Store pages open in a new tab, with no access back to this page.
    if (engine::ShareModule* share = engine::shareOf(*engine_))
        share->opener().setMode(engine::UrlOpener::Mode::Browser);
    const double texturesMs = emscripten_get_now();
    if (engine::RenderModule* render = engine::renderOf(*engine_))
        frontend::ProceduralTextures::addCountryTextures(render->textures());
    const double doneMs = emscripten_get_now();
    engine::logInfo("web: set up in " + std::to_string(static_cast<int>(doneMs - startMs)) +
                    " ms (renderer " + std::to_string(static_cast<int>(gameMs - rendererMs)) +
                    " ms, game " + std::to_string(static_cast<int>(texturesMs - gameMs)) +
                    " ms, flags and uniforms " +
                    std::to_string(static_cast<int>(doneMs - texturesMs)) + " ms)");
    lastFrameMs_ = emscripten_get_now();
    return true;
}

void WebApp::frame() {
    if (!visible_) return;
    const double now = emscripten_get_now();
    // The engine clamps a long frame itself; a negative one (clock oddities) is nothing.
    const double seconds = std::max(0.0, (now - lastFrameMs_) / 1000.0);
    lastFrameMs_ = now;

    const double frameStartMs = now;
    updateDevice();
    input_->flush();
    text_->beforeFrame();
    engine_->advance(static_cast<float>(seconds));
    pad_.afterFrame(*engine_);
    text_->afterFrame();
    if (audio_) audio_->followTimeScale(engine_->time().timeScale);
    if (engine_->quitRequested() && !reportedQuit_) {
        // A page cannot close itself; the game stays on its last screen.
        reportedQuit_ = true;
        engine::logInfo("web: the game asked to quit; a browser page stays open");
    }

    const double drawStartMs = emscripten_get_now();
    const engine::DeviceInfo& device = engine_->device();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A phone's text stays readable however small the layout is scaled.
    const float ratio = WebPage::pixelRatio();
    renderer_.ui().setMinimumTextPixels(kMinimumTextCss * ratio);
    renderer_.render(*engine_, device.screenWidth, device.screenHeight);
    if (hooks_) hooks_->setSmallestTextCss(renderer_.ui().smallestTextPixels() / ratio);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    if (reportedRunning_ && !audioStarted_) {
        // Opening the browser's audio takes a good part of a frame: after the first one,
        // so the court shows sooner. Nothing plays before the player's first touch anyway.
        audioStarted_ = true;
        startAudio();
    }
    if (!reportedRunning_) {
        reportedRunning_ = true;
        engine::logInfo("web: first frame in " +
                        std::to_string(static_cast<int>(emscripten_get_now() - frameStartMs)) +
                        " ms (drawing " +
                        std::to_string(static_cast<int>(emscripten_get_now() - drawStartMs)) +
                        " ms)");
        WebPage::reportRunning();
    }
}

void WebApp::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        // The time away does not count as a frame.
        lastFrameMs_ = emscripten_get_now();
        emscripten_resume_main_loop();
    } else {
        emscripten_pause_main_loop();
    }
}

}  // namespace velmora::web
