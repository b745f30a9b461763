#pragma once
// A tool control's spawner: each call makes a copy of a template object at a fixed point.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace velmora {

class ObjectBuilderScript : public engine::Behaviour {
    VELMORA_COMPONENT(ObjectBuilderScript)
public:
    engine::Ref<engine::GameObject> obj;  // template (scene)
    engine::Vec3 spawnPoint{};            // world position of each copy

    // A copy of `obj` at `spawnPoint`, with no rotation; nothing (and a log line) without one.
    void BuildObject();

    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;
};

}  // namespace velmora
