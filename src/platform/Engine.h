#pragma once
// The engine the game runs on: services (time, random, input, preferences, device), the
// scene, the scheduler of delayed calls and sequences, and the frame loop. The clock is
// injected: advance(seconds) runs one frame of that length, so tests control time exactly.
//
// Frame order (advance):
//   1. clocks: frame count, frame time (clamped to GameTime::kMaxFrameTime), game and
//      real time; work posted to the main-thread queue runs;
//   2. input: queued touches, buttons and keys apply; modules' input phase (pointer
//      events on the user interface, gestures);
//   3. physics, zero or more fixed steps of 0.02 s of game time (none while the time
//      scale is 0; at most kMaxPhysicsStepsPerFrame): pending start hooks, then each
//      behaviour's fixedUpdate, then the modules' step (integration, contacts and
//      trigger enter/exit hooks);
//   4. pending start hooks, then each behaviour's update;
//   5. due delayed calls, then due sequences;
//   6. each behaviour's lateUpdate; modules' end of frame;
//   7. the debug overlay is rebuilt by every onGUI;
//   8. destroyed objects leave; a requested scene load happens.
// Drawing (by the front end) follows. Behaviours run in creation order; those created
// during a phase first run in the next phase that starts after their creation.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/DebugGui.h"
#include "platform/DeviceInfo.h"
#include "platform/EngineModule.h"
#include "platform/GameTime.h"
#include "platform/Input.h"
#include "platform/MainThreadQueue.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace velmora::engine {

class Preferences;
class Behaviour;

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    struct Options {
        std::uint64_t seed = 1;
        DeviceInfo device{};
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    GameTime& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Preferences& prefs() { return *prefs_; }
    // Replaces the preference store (the engine starts with an in-memory one).
    void setPreferences(std::shared_ptr<Preferences> prefs);
    MainThreadQueue& mainThread() { return mainThread_; }
    DeviceInfo& device() { return device_; }
    QualitySettings& quality() { return quality_; }
    DebugGui& debugGui() { return debugGui_; }
    Scheduler& scheduler() { return scheduler_; }
    Scene& scene() { return *scene_; }

    // Modules join the frame (see EngineModule); the engine owns them.
    template <class T, class... Args>
    T& addModule(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *m;
        for (auto& list : phaseModules_) list.push_back(m.get());
        modules_.push_back(std::move(m));
        moduleCache_.clear();
        return ref;
    }
    // The first module of type T, or nullptr. Components ask for their module every frame,
    // so each type's answer is kept until another module joins.
    template <class T>
    T* module() const {
        static const std::size_t kSlot = nextModuleSlot();
        if (moduleCache_.size() <= kSlot) moduleCache_.resize(kSlot + 1);
        ModuleSlot& slot = moduleCache_[kSlot];
        if (!slot.known) {
            slot.module = nullptr;
            for (const auto& m : modules_)
                if (auto* t = dynamic_cast<T*>(m.get())) {
                    slot.module = t;
                    break;
                }
            slot.known = true;
        }
        return static_cast<T*>(slot.module);
    }

    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // Loads a registered scene: at the end of the current frame when called during one,
    // at once otherwise. Objects marked persistent stay. An unknown name is logged.
    void loadScene(const std::string& name);

    // Runs one frame lasting `realSeconds`.
    void advance(float realSeconds);
    // Runs frames at `fps` until `seconds` of real time have passed.
    void runFor(double seconds, float fps = 60.0f);

    // Whether anything looks at what the frames show: a window, a page, a state dump or a
    // record. The headless autoplay plays with nobody watching and switches it off; what
    // only changes how the game looks (the crowd, the feathers, the debug readout, trails,
    // the instant replay's track, the balance labels) then waits; behaviours that only do that
    // say so (Behaviour::onlyForEyes) and are not called. Play is the same either way.
    bool presenting() const { return presenting_; }
    void setPresenting(bool presenting) { presenting_ = presenting; }

    // Asks the front end to end the program after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Calls one hook of a behaviour, logging (not propagating) an exception.
    template <class F>
    void guarded(Behaviour& b, const char* hook, F&& f);

private:
    // Only a wake (a behaviour added or shown) or an enable can let a waiting one start;
    // most steps and frames have none, and ask no further.
    void runStarts() {
        if (scene_->startsPending()) startPending();
    }
    void startPending();
    template <class F>
    void forEachBehaviour(const char* hook, Behaviour::Hook which, F call);
    void loadNow(const std::string& name);
    void logHookError(Behaviour& b, const char* hook, const char* what);

    GameTime time_{};
    Random random_;
    Input input_;
    std::shared_ptr<Preferences> prefs_;
    MainThreadQueue mainThread_;
    DeviceInfo device_{};
    QualitySettings quality_{};
    DebugGui debugGui_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    // The modules, in joining order, that may still do something in a phase: 0 input,
    // 1 physics step, 2 end of frame.
    std::vector<EngineModule*> phaseModules_[3];
    template <class F>
    void forEachModule(EngineModule::Phase phase, F call);
    struct ModuleSlot {
        EngineModule* module = nullptr;
        bool known = false;
    };
    static std::size_t nextModuleSlot();
    mutable std::vector<ModuleSlot> moduleCache_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, SceneBuilder> builders_;
    std::string pendingLoad_;
    bool inFrame_ = false;
    bool loading_ = false;
    bool quitRequested_ = false;
    bool presenting_ = true;
    double fixedAccumulator_ = 0.0;
};

inline GameTime& Behaviour::time() const { return engine().time(); }
inline Random& Behaviour::random() const { return engine().random(); }
inline Input& Behaviour::input() const { return engine().input(); }
inline Preferences& Behaviour::prefs() const { return engine().prefs(); }

template <class F>
void Engine::forEachBehaviour(const char* hook, Behaviour::Hook which, F call) {
    const int index = which == Behaviour::kFixedUpdateHook  ? 0
                      : which == Behaviour::kUpdateHook     ? 1
                      : which == Behaviour::kLateUpdateHook ? 2
                                                            : 3;
    // Unwatched, the behaviours only for eyes are left out.
    auto& list = presenting_ ? scene_->hookList(index) : scene_->unwatchedHookList(index);
    const std::size_t count = list.size();  // behaviours added by these hooks wait
    // The unused-hook marks of the behaviours called, gathered without a test per call.
    unsigned unusedSeen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!b->isActiveAndEnabled()) continue;  // the lists only hold started behaviours
        guarded(*b, hook, [&] { call(*b); });
        unusedSeen |= b->unusedHooks_;
    }
    if (unusedSeen & which)
        for (auto* other : {&scene_->hookList(index), &scene_->unwatchedHookList(index)})
            std::erase_if(*other, [which](const Behaviour* b) { return !b->usesHook(which); });
}

template <class F>
void Engine::forEachModule(EngineModule::Phase phase, F call) {
    auto& list = phaseModules_[phase == EngineModule::kInputPhase     ? 0
                               : phase == EngineModule::kPhysicsPhase ? 1
                                                                      : 2];
    const std::size_t count = list.size();
    unsigned unusedSeen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        call(*list[i]);
        unusedSeen |= list[i]->unusedPhases_;
    }
    if (unusedSeen & phase)
        std::erase_if(list, [phase](const EngineModule* m) { return m->unusedPhases_ & phase; });
}

template <class F>
void Engine::guarded(Behaviour& b, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logHookError(b, hook, e.what());
    }
}

}  // namespace velmora::engine
