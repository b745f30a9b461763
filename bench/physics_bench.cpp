// Cost of the physics world on a court-sized scene: 300 static shapes (mostly trigger
// volumes: landing grid, hit zones, shot windows; plus floor, net, walls), a flying shuttle
// and two kinematic strikers with hit zones. One step, and one aim-line's worth of rays.
#include <benchmark/benchmark.h>

#include "platform/physics/PhysicsWorld.h"

namespace velmora::engine {
namespace {

constexpr float kDt = 0.02f;

struct Court {
    PhysicsWorld world;
    BodyId shuttle{};
    BodyId strikers[2]{};
};

void buildCourt(Court& c, int staticShapes) {
    PhysicsWorld& w = c.world;
    ShapeDef floor;
    floor.position = {0, -0.05f, 0};
    floor.halfExtents = {4, 0.05f, 8};
    w.createShape(floor);
    ShapeDef net;
    net.position = {0, 1.15f, 0};
    net.halfExtents = {3.05f, 0.4f, 0.01f};
    w.createShape(net);
    int made = 2;
    // Solid walls and posts around the court.
    for (int i = 0; made < 30; ++i, ++made) {
        ShapeDef wall;
        wall.position = {(i % 2 ? 4.5f : -4.5f), 1.0f, -7.0f + static_cast<float>(i / 2)};
        wall.halfExtents = {0.1f, 1.0f, 0.5f};
        w.createShape(wall);
    }
    // Thin trigger volumes: a landing grid on the floor and shot windows above it.
    for (int i = 0; made < staticShapes; ++i, ++made) {
        ShapeDef zone;
        zone.isTrigger = true;
        const int col = i % 9;
        const int row = (i / 9) % 15;
        const int layer = i / 135;
        zone.position = {-3.6f + 0.9f * static_cast<float>(col),
                         0.01f + 1.5f * static_cast<float>(layer),
                         -7.5f + static_cast<float>(row) + (row >= 7 ? 1.0f : 0.0f)};
        zone.halfExtents = {0.45f, 0.01f, 0.5f};
        zone.rotation = Quat::angleAxis(static_cast<float>(i % 7) * 3.0f, {0, 1, 0});
        w.createShape(zone);
    }
    for (int s = 0; s < 2; ++s) {
        BodyDef def;
        def.isKinematic = true;
        def.position = {0, 1, s == 0 ? -5.0f : 5.0f};
        c.strikers[s] = w.createBody(def);
        ShapeDef zone;
        zone.type = ShapeType::Capsule;
        zone.isTrigger = true;
        zone.radius = 0.6f;
        zone.height = 2.0f;
        w.createShape(zone, c.strikers[s]);
    }
    BodyDef shuttleDef;
    shuttleDef.mass = 0.005f;
    shuttleDef.drag = 0.6f;
    c.shuttle = w.createBody(shuttleDef);
    ShapeDef ball;
    ball.type = ShapeType::Sphere;
    ball.radius = 0.04f;
    w.createShape(ball, c.shuttle);
}

void launch(Court& c, int n) {
    const float side = n % 2 ? 1.0f : -1.0f;
    c.world.setPosition(c.shuttle, {0.3f * static_cast<float>(n % 5) - 0.6f, 1.5f, -5.0f * side});
    c.world.setVelocity(c.shuttle, {0.5f, 7.0f, 12.0f * side});
}

void BM_PhysicsStep(benchmark::State& state) {
    Court c;
    buildCourt(c, static_cast<int>(state.range(0)));
    int launches = 0;
    int stepInRally = 0;
    launch(c, launches++);
    std::size_t events = 0;
    for (auto _ : state) {
        // Strikers follow the shuttle a little, as the game moves them each frame.
        const Vec3 p = c.world.position(c.shuttle);
        c.world.setPosition(c.strikers[0], {p.x * 0.5f, 1, -5});
        c.world.setPosition(c.strikers[1], {-p.x * 0.5f, 1, 5});
        c.world.step(kDt);
        events += c.world.triggerEvents().size();
        if (++stepInRally == 90) {  // about one flight, landing included
            stepInRally = 0;
            launch(c, launches++);
        }
    }
    state.counters["triggerEventsPerStep"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)->Arg(30)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One aim line: 19 casts of 1 m along a falling arc (solids only, as the game casts).
void BM_AimLineRaycasts(benchmark::State& state) {
    Court c;
    buildCourt(c, static_cast<int>(state.range(0)));
    int hits = 0;
    for (auto _ : state) {
        Vec3 p{0, 1.8f, -5};
        Vec3 v{0, 0.2f, 1};
        for (int i = 1; i < 20; ++i) {
            v += Vec3{0, -0.05f, 0};
            const auto hit = c.world.raycast(p, v, 1.0f);
            if (hit) {
                ++hits;
                p = hit->point;
                v = reflect(v, hit->normal);
            } else {
                p += v.normalized();
            }
        }
        benchmark::DoNotOptimize(p);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_AimLineRaycasts)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora::engine
