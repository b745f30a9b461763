#pragma once
// An engine module that calls a function at the end of every frame, after the other
// modules' end of frame (trails recorded, voices advanced). The desktop program uses it
// to draw and present each frame while a scenario script drives the engine: the script
// runner steps the frames itself, so this is where a real window keeps up with it.
#include <functional>

#include "platform/EngineModule.h"

namespace velmora::frontend {

class FrameHook : public engine::EngineModule {
public:
    explicit FrameHook(std::function<void(engine::Engine&)> onFrame)
        : onFrame_(std::move(onFrame)) {}
    void endFrame(engine::Engine& engine) override {
        if (onFrame_) onFrame_(engine);
    }

private:
    std::function<void(engine::Engine&)> onFrame_;
};

}  // namespace velmora::frontend
