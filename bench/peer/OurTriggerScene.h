#pragma once
// The trigger scene in our own physics world: static trigger boxes, the sphere a dynamic
// body without gravity or drag, its velocity turned at the ends of the row.
#include "peer/TriggerLayout.h"
#include "platform/physics/PhysicsWorld.h"

namespace velmora::bench {

class OurTriggerScene {
public:
    explicit OurTriggerScene(int boxes);
    void step();
    const TriggerCounts& counts() const { return counts_; }

private:
    engine::PhysicsWorld world_;
    engine::BodyId sphere_{};
    TriggerCounts counts_{};
};

}  // namespace velmora::bench
