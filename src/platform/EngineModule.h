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
    virtual void inputPhase(Engine& /*engine*/) {}
    // One fixed physics step of `dt` seconds, after the behaviours' physics hooks.
    virtual void physicsStep(Engine& /*engine*/, float /*dt*/) {}
    // After the late hooks, before destroyed objects leave.
    virtual void endFrame(Engine& /*engine*/) {}
    // The scene is about to unload its non-persistent objects.
    virtual void sceneUnloading(Engine& /*engine*/) {}
};

}  // namespace velmora::engine
