#pragma once
// A part of the engine that takes part in the frame at fixed points: the user interface's
// pointer events, the physics world, the audio mixer. Modules run in the order they were
// added to the engine.
namespace velmora::engine {

class Engine;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // After the input of the frame was applied (pointer events, gestures).
    virtual void inputPhase(Engine& /*engine*/) { unusedPhases_ |= kInputPhase; }
    // One fixed physics step of `dt` seconds, after the behaviours' physics hooks.
    virtual void physicsStep(Engine& /*engine*/, float /*dt*/) { unusedPhases_ |= kPhysicsPhase; }
    // After the late hooks, before destroyed objects leave.
    virtual void endFrame(Engine& /*engine*/) { unusedPhases_ |= kEndPhase; }
    // The scene is about to unload its non-persistent objects.
    virtual void sceneUnloading(Engine& /*engine*/) {}

private:
    // A phase a module does not override does nothing: once its empty default has run, the
    // engine no longer calls it for that phase.
    friend class Engine;
    enum Phase : unsigned { kInputPhase = 1, kPhysicsPhase = 2, kEndPhase = 4 };
    unsigned unusedPhases_ = 0;
};

}  // namespace velmora::engine
