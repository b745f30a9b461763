#pragma once
// A test tool for the launch formula: each press of the key "b" fires a copy of a template
// body from the launcher's position toward a target point, with the ballistic velocity and
// no pair factor; each copy is destroyed 10 s later.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace velmora {

class BallisticTestLauncher : public engine::Behaviour {
    VELMORA_COMPONENT(BallisticTestLauncher)
public:
    static constexpr float kCopyLifetime = 10.0f;  // seconds

    engine::Ref<engine::GameObject> myTarget;    // point aimed at (scene)
    engine::Ref<engine::GameObject> cannonball;  // template; must carry a rigid body
    float shootAngle = 30.0f;                    // degrees

    // Launch velocity from the launcher's position toward `target` (m/s); may be NaN.
    engine::Vec3 BallisticVel(const engine::GameObject& target, float angleDeg) const;
    // Fires one copy. An unreachable target (NaN velocity) is refused with a log line
    // and no copy is made.
    void launch();

    void update() override;
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;
};

}  // namespace velmora
