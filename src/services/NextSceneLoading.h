#pragma once
// A scene component that loads the match scene "ZadUdevev" 1.4 s after its own start, in
// whatever scene holds it. No scene of the game holds it today; it is kept for scenes that
// want a short hand-over screen.
#include "platform/Behaviour.h"

namespace velmora {

class NextSceneLoading : public engine::Behaviour {
    VELMORA_COMPONENT(NextSceneLoading)
public:
    static constexpr float kDelay = 1.4f;

    void start() override;
    void load_next_scene();
    void exposeOperations(engine::Operations& ops) override;
};

}  // namespace velmora
