/*
 * Drives the game one frame at a time and swaps scenes between frames. advance() moves the clocks,
 * then hands control to modules, behaviours and the scheduler in a fixed order. Scene loads asked
 * for during a frame or another load wait in pendingLoad_, because loadNow unloads objects that
 * running hooks may still be using. Start and per-frame hooks go through guarded(), so a
 * std::exception from one is logged and the frame goes on.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/Assert.h"
#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/prefs/MemoryPreferences.h"

namespace velmora::engine {

// Each module type draws one number the first time module<T>() asks for it: the first gets 0, the
// next 1. The count is shared by all engines, so a type has the same slot in each of them.
std::size_t Engine::nextModuleSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : random_(options.seed),
      prefs_(std::make_shared<MemoryPreferences>()),
      device_(options.device),
      scene_(std::make_unique<Scene>(*this)) {}

// The scene goes while the other members still exist, and after the delayed calls, so none of
// those is left waiting on its objects.
Engine::~Engine() {
    scheduler_.clear();
    scene_.reset();
}

void Engine::setPreferences(std::shared_ptr<Preferences> prefs) {
    if (prefs) prefs_ = std::move(prefs);
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        logError("no scene named '" + name + "'");
        return;
    }
    // Only one name is held, so the last of several requests in a frame wins.
    if (inFrame_ || loading_)
        pendingLoad_ = name;
    else
        loadNow(name);
}

void Engine::loadNow(const std::string& name) {
    loading_ = true;
    for (auto& m : modules_) m->sceneUnloading(*this);
    scene_->unloadNonPersistent();
    scene_->beginBuild(name);
    builders_.at(name)(*scene_);
    scene_->goLive();
    loading_ = false;
    // A load asked for while this one woke its objects.
    if (!pendingLoad_.empty() && !inFrame_) loadNow(std::exchange(pendingLoad_, {}));
}

void Engine::logHookError(Behaviour& b, const char* hook, const char* what) {
    const std::string owner = b.hasOwner() ? b.gameObject().name() : std::string("?");
    logError("exception in " + owner + "." + std::string(b.typeName()) + "." + hook + ": " + what);
}

void Engine::startPending() {
    // Cleared before the hooks run, so a wake they cause can raise it again for the next pass.
    scene_->setStartsPending(false);
    auto& pending = scene_->unstarted();
    const std::size_t count = pending.size();  // behaviours added by start hooks wait
    bool anyStarted = false;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = pending[i];
        // Those not yet awoken or not active stay in the list for a later pass.
        if (b->started_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
        // Set before the call, so a start that throws is not run again.
        b->started_ = true;
        anyStarted = true;
        scene_->enlistHooks(b);
        guarded(*b, "start", [b] { b->start(); });
    }
    if (anyStarted)
        std::erase_if(scene_->unstarted(), [](const Behaviour* b) { return b->started_; });
}

void Engine::advance(float realSeconds) {
    // A frame started from inside a frame would run every hook again half-way through.
    if (!VELMORA_ASSERT(!inFrame_, "advance() is not called from inside a frame")) return;
    inFrame_ = true;
    const float real = std::clamp(realSeconds, 0.0f, GameTime::kMaxFrameTime);

    // 1. Clocks and posted work.
    time_.frameCount += 1;
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += real;
    mainThread_.runPending();

    // 2. Input.
    input_.beginFrame();
    forEachModule(EngineModule::kInputPhase, [this](EngineModule& m) { m.inputPhase(*this); });

    // 3. Fixed physics steps of game time.
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    const float frameDelta = time_.deltaTime;
    // At 1/60 s a frame, the first adds 0.0167 and runs no step; the second reaches 0.0333, runs
    // one and keeps 0.0133. The 1e-9 lets a sum that rounding left just under a step still count.
    while (fixedAccumulator_ + 1e-9 >= GameTime::kFixedDeltaTime &&
           steps < kMaxPhysicsStepsPerFrame) {
        fixedAccumulator_ -= GameTime::kFixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        time_.deltaTime = GameTime::kFixedDeltaTime;
        time_.fixedTime += GameTime::kFixedDeltaTime;
        runStarts();
        forEachBehaviour("fixedUpdate", Behaviour::kFixedUpdateHook,
                         [](Behaviour& b) { b.fixedUpdate(); });
        forEachModule(EngineModule::kPhysicsPhase,
                      [this](EngineModule& m) { m.physicsStep(*this, GameTime::kFixedDeltaTime); });
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    // A long stall drops its backlog instead of running physics in a burst.
    if (steps == kMaxPhysicsStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, 0.0);

    // 4. Per-frame hooks.
    runStarts();
    forEachBehaviour("update", Behaviour::kUpdateHook, [](Behaviour& b) { b.update(); });

    // 5. Delayed calls and sequences.
    scheduler_.run(time_);

    // 6. Late hooks and modules.
    forEachBehaviour("lateUpdate", Behaviour::kLateUpdateHook,
                     [](Behaviour& b) { b.lateUpdate(); });
    forEachModule(EngineModule::kEndPhase, [this](EngineModule& m) { m.endFrame(*this); });

    // 7. Debug overlay.
    debugGui_.clear();
    forEachBehaviour("onGUI", Behaviour::kGuiHook, [this](Behaviour& b) { b.onGUI(debugGui_); });

    // 8. Destruction and scene loads.
    scene_->flushDestroyed();
    // Cleared before loading, since loadNow follows up a load requested by waking objects only
    // outside a frame.
    inFrame_ = false;
    if (!pendingLoad_.empty()) {
        const std::string name = std::exchange(pendingLoad_, {});
        loadNow(name);
    }
}

void Engine::runFor(double seconds, float fps) {
    // Rates below 1 count as 1, which also rules out dividing by zero.
    const double frame = 1.0 / std::max(1.0f, fps);
    const double end = time_.realtimeSinceStartup + seconds - 1e-9;
    while (time_.realtimeSinceStartup < end && !quitRequested_) advance(static_cast<float>(frame));
}

}  // namespace velmora::engine
