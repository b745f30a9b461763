#pragma once
// A behaviour: game code attached to a scene object. The engine calls its hooks in the
// frame order documented in Engine.h; each hook runs at most once per frame, and an
// exception thrown by one hook is logged and does not stop the frame.
//
// Lifecycle: awake once (when the object first becomes active in a live scene, after the
// scene set its fields), onEnable / onDisable as it is shown and hidden, start once before
// its first per-frame or physics hook, onDestroy once.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Sequence.h"

namespace velmora::engine {

class Collider;
class DebugGui;
struct GameTime;
class Random;
class Input;
class Preferences;

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy (instantiate) keeps the settings but not the run state or the name table.
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;

    Behaviour* asBehaviour() final { return this; }
    const Behaviour* asBehaviour() const final { return this; }

    bool enabled() const { return enabled_; }
    // Turns the per-frame hooks on or off (onEnable / onDisable follow).
    void setEnabled(bool enabled);
    // Inline: the frame loop asks it of every behaviour each frame.
    bool isActiveAndEnabled() const {
        return enabled_ && !isDestroyed() && gameObject().activeInHierarchy();
    }

    // Hooks, in frame order (see Engine.h).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The per-step and per-frame hooks below mark themselves unused when they are not
    // overridden, so the engine stops calling them: don't call these base versions.
    virtual void fixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void update() { unusedHooks_ |= kUpdateHook; }
    virtual void lateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void onGUI(DebugGui& /*gui*/) { unusedHooks_ |= kGuiHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // True for a behaviour whose per-step and per-frame hooks only change how the game looks
    // (the crowd, the feathers, the replay's track): in frames nobody watches (see
    // Engine::presenting) the engine leaves them out. Asked once, when the behaviour starts.
    virtual bool onlyForEyes() const { return false; }

    // Delayed calls by name through the operation table, in game seconds. A call whose
    // owner was destroyed does not run; an unknown name is logged when it falls due.
    void invoke(const std::string& operation, float delaySeconds);
    void invokeRepeating(const std::string& operation, float firstDelaySeconds,
                         float periodSeconds);
    void cancelInvoke();
    void cancelInvoke(const std::string& operation);
    bool isInvoking(const std::string& operation) const;

    // Starts a timed sequence owned by this behaviour: it runs at once to its first wait.
    void startSequence(Sequence sequence);
    // Stops every sequence this behaviour started (they also stop when it is destroyed
    // or its object is hidden).
    void stopAllSequences();

    // The callable operations and the scalar fields of this behaviour. Derived classes
    // add theirs after calling the base class's.
    virtual void exposeOperations(Operations& /*ops*/) {}
    virtual void exposeFields(Fields& /*fields*/) {}
    const Operations& operations();
    // Calls an operation by name; logs an error and returns false when there is none.
    bool callOperation(std::string_view name, const OpArg& arg = {});

    // Engine services (inline in Engine.h: game code asks for them every frame).
    inline GameTime& time() const;
    inline Random& random() const;
    inline Input& input() const;
    inline Preferences& prefs() const;

    enum Hook : unsigned {
        kFixedUpdateHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kGuiHook = 8
    };
    bool usesHook(Hook h) const { return (unusedHooks_ & h) == 0; }

private:
    friend class Scene;
    friend class Engine;
    unsigned unusedHooks_ = 0;
    std::uint64_t sequence_ = 0;  // creation order in the scene
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    bool opsBuilt_ = false;
    Operations ops_;
};

}  // namespace velmora::engine

// The engine services above are defined with the engine (which includes this header first
// when it is included first).
#include "platform/Engine.h"
