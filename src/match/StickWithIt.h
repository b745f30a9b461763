#pragma once
// Keeps its object on another object's position, once per frame (orientation untouched).
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace velmora {

class StickWithIt : public engine::Behaviour {
    VELMORA_COMPONENT(StickWithIt)
public:
    // The object followed (scene); nothing happens while it is missing.
    engine::Ref<engine::GameObject> target;

    void update() override;
};

}  // namespace velmora
