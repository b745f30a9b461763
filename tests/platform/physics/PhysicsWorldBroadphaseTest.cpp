// The static broadphase changes what the world looks at, never what it finds: a sphere
// wandering among static trigger boxes (a court's few, scanned, then enough for the tree, and
// hundreds) is inside exactly the boxes a scan of every box says it overlaps, step after
// step, while statics are moved, made, destroyed and switched off; ray casts hit what a scan
// of every shape hits, also after statics moved or changed between solid and trigger; a
// static moved across a moving sphere's way, after the world has looked around the sphere
// in earlier steps, is met (and one moved away is not).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace velmora::engine {
namespace {

constexpr float kDt = 0.02f;

class PhysicsBroadphase : public testing::Test {
protected:
    ShapeId addBox(std::mt19937& rng, bool trigger) {
        std::uniform_real_distribution<float> at(-4.0f, 4.0f);
        std::uniform_real_distribution<float> half(0.1f, 0.6f);
        std::uniform_real_distribution<float> turn(0.0f, 90.0f);
        ShapeDef def;
        def.position = {at(rng), at(rng) * 0.5f, at(rng)};
        def.halfExtents = {half(rng), half(rng), half(rng)};
        def.rotation = Quat::angleAxis(turn(rng), Vec3{0.3f, 1.0f, 0.2f}.normalized());
        def.isTrigger = trigger;
        const ShapeId id = world.createShape(def);
        boxes.push_back(id);
        return id;
    }
    // Boxes a scan of every live, enabled static box finds overlapping the sphere now.
    std::set<std::uint32_t> scanOverlaps() const {
        std::set<std::uint32_t> out;
        const physics::ShapeGeometry ball = world.shapeGeometry(sphere);
        for (ShapeId b : boxes)
            if (world.contains(b) && world.isShapeEnabled(b) &&
                physics::overlaps(ball, world.shapeGeometry(b)))
                out.insert(b.value);
        return out;
    }
    void track() {
        for (const TriggerEvent& e : world.triggerEvents()) {
            ASSERT_EQ(e.other, sphere);
            if (e.kind == TriggerEventKind::Enter) {
                ASSERT_TRUE(inside.insert(e.trigger.value).second) << "entered twice";
            } else {
                ASSERT_EQ(inside.erase(e.trigger.value), 1u) << "left without entering";
            }
        }
    }

    PhysicsWorld world;
    std::vector<ShapeId> boxes;
    BodyId body{};
    ShapeId sphere{};
    std::set<std::uint32_t> inside;
};

// Boxes at the start: a court's few (scanned; the ones made later take it past the scan
// limit to the tree halfway through) or hundreds (the tree from the start).
class PhysicsBroadphaseStatics : public PhysicsBroadphase,
                                 public testing::WithParamInterface<int> {};

TEST_P(PhysicsBroadphaseStatics, InsideExactlyTheBoxesAScanFindsWhileStaticsChange) {
    std::mt19937 rng(99);
    for (int i = 0; i < GetParam(); ++i) addBox(rng, true);
    BodyDef def;
    def.useGravity = false;
    body = world.createBody(def);
    ShapeDef ball;
    ball.type = ShapeType::Sphere;
    ball.radius = 0.05f;
    sphere = world.createShape(ball, body);

    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<std::size_t> pick(0, 10000);
    int entries = 0;
    for (int step = 0; step < 1500; ++step) {
        // Slow enough (<= 3 cm a step) that the end pose tells the whole story.
        if (step % 10 == 0) world.setVelocity(body, Vec3{unit(rng), unit(rng) * 0.3f, unit(rng)});
        const Vec3 p = world.position(body);
        if (p.length() > 4.5f) world.setVelocity(body, p * -0.3f);
        if (step % 3 == 0) {  // a static moves next to the sphere (its leaf is refitted)
            const ShapeId b = boxes[pick(rng) % boxes.size()];
            if (world.contains(b))
                world.setShapeTransform(b, p + Vec3{unit(rng), unit(rng), unit(rng)} * 0.4f, {});
        }
        switch (step % 50) {
            case 19:  // a static is made (the tree is built again)
                addBox(rng, true);
                break;
            case 31: {  // one goes away
                const ShapeId b = boxes[pick(rng) % boxes.size()];
                if (world.contains(b)) world.destroyShape(b);
                break;
            }
            case 43: {  // one is switched off or on
                const ShapeId b = boxes[pick(rng) % boxes.size()];
                if (world.contains(b)) world.setShapeEnabled(b, !world.isShapeEnabled(b));
                break;
            }
            default:
                break;
        }
        world.step(kDt);
        ASSERT_NO_FATAL_FAILURE(track());
        for (const TriggerEvent& e : world.triggerEvents())
            entries += e.kind == TriggerEventKind::Enter ? 1 : 0;
        ASSERT_EQ(inside, scanOverlaps()) << "step " << step;
    }
    EXPECT_GT(entries, 30) << "the sphere should have passed through many boxes";
}

INSTANTIATE_TEST_SUITE_P(Counts, PhysicsBroadphaseStatics, testing::Values(12, 400));

// A sphere sails along +x at 5 m/s among a few statics; after some steps (the world has
// looked around it), one static is moved across its way 0.3 m ahead, or one that was
// there is moved far off. It must be met (stopped by a solid, let in by a trigger) exactly
// when the static is in the way.
struct MovedStaticCase {
    const char* name;
    bool trigger;
    bool ahead;  // where the moved static ends up: in the sphere's way, or far off
};

class PhysicsMovedStatic : public testing::TestWithParam<MovedStaticCase> {};

TEST_P(PhysicsMovedStatic, IsMetExactlyWhenInTheWay) {
    const MovedStaticCase& c = GetParam();
    PhysicsWorld world;
    ShapeDef wallDef;
    wallDef.halfExtents = {0.05f, 1.0f, 1.0f};
    wallDef.isTrigger = c.trigger;
    const Vec3 far{0.0f, 50.0f, 0.0f};
    const Vec3 inTheWay{0.85f, 0.0f, 0.0f};
    // The moved static starts where it will not be, so the world's earlier looks found it
    // there; some others stand near the way and never move.
    wallDef.position = c.ahead ? far : inTheWay + Vec3{0.2f, 0.0f, 0.0f};
    const ShapeId wall = world.createShape(wallDef);
    for (int i = 0; i < 4; ++i) {
        ShapeDef other;
        other.position = {0.5f * static_cast<float>(i), 0.0f, 1.5f};
        other.halfExtents = {0.2f, 0.2f, 0.2f};
        other.isTrigger = i % 2 == 0;
        world.createShape(other);
    }
    BodyDef bodyDef;
    bodyDef.useGravity = false;
    bodyDef.velocity = {5.0f, 0.0f, 0.0f};
    const BodyId body = world.createBody(bodyDef);
    ShapeDef ball;
    ball.type = ShapeType::Sphere;
    ball.radius = 0.1f;
    const ShapeId sphere = world.createShape(ball, body);
    world.step(kDt);
    world.step(kDt);  // at x = 0.2: the wall's face is 0.6 m ahead, or it is far off
    ASSERT_TRUE(world.triggerEvents().empty());
    ASSERT_TRUE(world.contactEvents().empty());
    world.setShapeTransform(wall, c.ahead ? inTheWay : far, {});

    int enters = 0;
    int contacts = 0;
    for (int step = 0; step < 10; ++step) {
        world.step(kDt);
        for (const TriggerEvent& e : world.triggerEvents())
            if (e.kind == TriggerEventKind::Enter && e.trigger == wall && e.other == sphere)
                ++enters;
        for (const ContactEvent& e : world.contactEvents())
            if (e.kind == ContactEventKind::Begin && e.shape == sphere && e.other == wall)
                ++contacts;
    }
    const bool stopped = world.position(body).x < inTheWay.x;
    EXPECT_EQ(stopped, c.ahead && !c.trigger) << c.name << ": x " << world.position(body).x;
    EXPECT_EQ(contacts, c.ahead && !c.trigger ? 1 : 0) << c.name;
    EXPECT_EQ(enters, c.ahead && c.trigger ? 1 : 0) << c.name;
    // A ray beside the way (past the sphere) sees the wall exactly when it is there.
    const auto hit = world.raycast({-1.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 5.0f, true);
    EXPECT_EQ(hit && hit->shape == wall, c.ahead) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsMovedStatic,
                         testing::Values(MovedStaticCase{"solidIntoTheWay", false, true},
                                         MovedStaticCase{"solidOutOfTheWay", false, false},
                                         MovedStaticCase{"triggerIntoTheWay", true, true},
                                         MovedStaticCase{"triggerOutOfTheWay", true, false}),
                         [](const testing::TestParamInfo<MovedStaticCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(PhysicsBroadphase, RaycastsHitWhatAScanOfEveryShapeHits) {
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) addBox(rng, i % 3 == 0);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hits = 0;
    for (int r = 0; r < 500; ++r) {
        if (r == 150) {  // some solids become triggers and some triggers solids
            for (int k = 0; k < 30; ++k) {
                const ShapeId b = boxes[static_cast<std::size_t>(k * 9 + 1)];
                world.setTrigger(b, !world.shapeDef(b).isTrigger);
            }
        }
        if (r == 250) {  // move a few statics, then cast again
            for (int k = 0; k < 20; ++k)
                world.setShapeTransform(boxes[static_cast<std::size_t>(k * 7)],
                                        {unit(rng) * 4, unit(rng) * 2, unit(rng) * 4}, {});
        }
        const Vec3 origin{unit(rng) * 6, unit(rng) * 3, unit(rng) * 6};
        const Vec3 dir{unit(rng), unit(rng), unit(rng)};
        if (dir.length() < 0.1f) continue;
        const bool triggers = r % 2 == 0;
        const auto hit = world.raycast(origin, dir, 5.0f, triggers);
        std::optional<float> nearest;
        ShapeId nearestShape{};
        for (ShapeId b : boxes) {
            if (!triggers && world.shapeDef(b).isTrigger) continue;
            const auto h =
                physics::raycastShape(world.shapeGeometry(b), origin, dir.normalized(), 5.0f);
            if (h && (!nearest || h->distance < *nearest)) {
                nearest = h->distance;
                nearestShape = b;
            }
        }
        ASSERT_EQ(hit.has_value(), nearest.has_value()) << "ray " << r;
        if (!hit) continue;
        ++hits;
        EXPECT_EQ(hit->shape, nearestShape) << "ray " << r;
        EXPECT_FLOAT_EQ(hit->distance, *nearest) << "ray " << r;
    }
    EXPECT_GT(hits, 50);
}

}  // namespace
}  // namespace velmora::engine
