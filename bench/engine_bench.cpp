// Cost of one engine frame: a few hundred objects with behaviours, static trigger volumes
// and a shuttle-like body flying among them, at 60 frames per second.
#include <benchmark/benchmark.h>

#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/PhysicsModule.h"
#include "platform/Rigidbody.h"

namespace velmora::engine {
namespace {

class Spinner : public Behaviour {
    VELMORA_COMPONENT_NOCOPY(Spinner)
public:
    void update() override {
        // The angle comes from total time, not from a sum of per-frame steps, so it does not
        // depend on the frame count: at time 2 it is 60.
        transform().setRotation(Quat::euler(0, static_cast<float>(time().time) * 30.0f, 0));
    }
};

class Bouncer : public Behaviour {
    VELMORA_COMPONENT_NOCOPY(Bouncer)
public:
    void update() override {
        // Looked up anew in every update, so the lookup is part of the frame cost. The result is
        // used unchecked: the object must carry a Rigidbody, as buildWorld's ball does.
        auto* rb = gameObject().getComponent<Rigidbody>();
        const Vec3 p = transform().position();
        // Position and velocity are both reset, so each relaunch starts the same flight, from z =
        // -5 towards +z.
        if (p.y < 0.5f || std::abs(p.z) > 6.0f) {
            transform().setPosition({0, 3, -5});
            rb->setVelocity({0.3f, 6, 8});
        }
    }
};

void buildWorld(Engine& engine, int objects) {
    engine.addModule<PhysicsModule>();
    Scene& s = engine.scene();
    for (int i = 0; i < objects; ++i) {
        auto& o = s.createObject("Obj" + std::to_string(i));
        // Twenty objects to a row along x, rows stacked along z: object 47 lands at x = -3, z =
        // -5.
        o.transform().setPosition(
            {static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20) - 7});
        o.addComponent<Spinner>();
        // Half the objects become triggers, 150 of 300, in every second column because a row holds
        // an even number.
        if (i % 2 == 0) {
            auto& box = o.addComponent<BoxCollider>();
            box.setSize({0.8f, 0.1f, 0.8f});
            box.setTrigger(true);
        }
    }
    auto& ball = s.createObject("Ball");
    ball.transform().setPosition({0, 3, -5});
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setMass(0.005f);
    rb.setDrag(0.5f);
    ball.addComponent<SphereCollider>().setRadius(0.03f);
    ball.addComponent<Bouncer>();
}

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    buildWorld(engine, static_cast<int>(state.range(0)));
    // Ten untimed frames keep first-frame work out of the measurement.
    for (int i = 0; i < 10; ++i) engine.advance(1.0f / 60.0f);
    for (auto _ : state) engine.advance(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora::engine
