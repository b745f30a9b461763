// Ray casts through the physics world: nearest shape, point, normal, distance and collider,
// the distance limit, triggers only when asked, rotated boxes, rays that start inside,
// disabled shapes and layer masks.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace velmora::engine {
namespace {

// Builds small scenes of shapes and checks which shape a ray reports, how far along, and with what
// point and normal. The fixture's box() makes bodiless boxes in a world that GoogleTest constructs
// anew for each test, so handles and shape counts never carry over. No test steps the world:
// created, moved and disabled shapes have to show up in the next cast directly. RotatedBoxRay
// reuses the same fixture with a table of turned boxes whose expected distances and normals are
// worked out by hand.
class PhysicsRaycast : public testing::Test {
protected:
    ShapeId box(Vec3 at, Vec3 half, bool trigger = false, Quat rotation = {},
                std::uint32_t layer = 0) {
        ShapeDef def;
        def.position = at;
        def.rotation = rotation;
        def.halfExtents = half;
        def.isTrigger = trigger;
        def.layer = layer;
        // The count is read before this shape is created, so boxes added one after another carry
        // different values and a hit that returned another box's userData would show.
        def.userData = 500 + world.shapeCount();
        return world.createShape(def);
    }
    PhysicsWorld world;
};

// Compares axis by axis with EXPECT, so one failure still lets the other axes be reported.
void expectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(PhysicsRaycast, HitsTheNearestShapeWithPointNormalDistanceAndCollider) {
    // The nearest box is created between two farther ones, so neither the first nor the last
    // created can pass for the nearest.
    box({0, 0, 8}, {1, 1, 1});
    const ShapeId near = box({0, 0, 4}, {1, 1, 1});
    box({0, 0, 12}, {1, 1, 1});
    const auto hit = world.raycast({0, 0.5f, 0}, {0, 0, 2}, 100);  // direction need not be unit
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, near);
    EXPECT_EQ(hit->userData, world.shapeUserData(near));
    EXPECT_FALSE(hit->body.valid());
    // The near face is at z = 4 - 1 = 3. Distance is in world units: measured in multiples of the
    // direction (0, 0, 2) it would be 1.5.
    EXPECT_NEAR(hit->distance, 3.0f, 1e-5f);
    expectVec(hit->point, {0, 0.5f, 3});
    expectVec(hit->normal, {0, 0, -1});
}

TEST_F(PhysicsRaycast, StopsAtMaxDistance) {
    box({0, 0, 4}, {1, 1, 1});
    // The face is at z = 3, so these two limits bracket it by 0.001 on either side.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 2.999f).has_value());
    EXPECT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 3.001f).has_value());
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 0.0f).has_value());
    // A zero direction cannot be normalized; the cast must report a miss.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 10.0f).has_value());
}

TEST_F(PhysicsRaycast, SkipsTriggersUnlessAsked) {
    // The trigger's face at z = 1.99 lies in front of the wall's at z = 5, so the wall is only
    // reported if the trigger is passed over.
    const ShapeId zone = box({0, 0, 2}, {1, 1, 0.01f}, true);
    const ShapeId wall = box({0, 0, 6}, {1, 1, 1});
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 10)->shape, wall);
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 10, true)->shape, zone);
}

TEST_F(PhysicsRaycast, RayStartingInsideAShapeIgnoresThatShape) {
    box({0, 0, 0}, {1, 1, 1});
    const ShapeId beyond = box({0, 0, 5}, {1, 1, 1});
    const auto hit = world.raycast({0, 0, 0.5f}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, beyond);
    // From z = 0.5 to the second box's face at z = 4. Counting the first box's far side at z = 1
    // would give 0.5.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-5f);
}

struct RotatedCase {
    std::string name;
    Quat rotation;
    Vec3 origin;
    Vec3 direction;
    float distance;
    Vec3 normal;
};

class RotatedBoxRay : public PhysicsRaycast, public testing::WithParamInterface<RotatedCase> {};

// A 2 x 2 x 2 box at (0, 0, 0) turned as given.
TEST_P(RotatedBoxRay, NormalFollowsTheTurnedFace) {
    const RotatedCase& c = GetParam();
    box({}, {1, 1, 1}, false, c.rotation);
    const auto hit = world.raycast(c.origin, c.direction, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    expectVec(hit->normal, c.normal);
    // The distance runs along the unit direction. For YawFace it is about 7.07 - 1 = 6.07, which
    // puts the point near (0.71, 0, 0.71).
    expectVec(hit->point, c.origin + c.direction.normalized() * c.distance);
}

const float kHalfRoot2 = std::sqrt(0.5f);

// For RollTop, the top face's plane crosses the y axis at 1 / cos 30 = 1.155, not at 1, so the ray
// from y = 5 travels about 3.845.
INSTANTIATE_TEST_SUITE_P(
    Physics, RotatedBoxRay,
    testing::Values(
        // Turned 45 degrees about y, hit from +x on a face: the face is at distance 1 along
        // (1,0,1)/sqrt2.
        RotatedCase{"YawFace",
                    Quat::angleAxis(45, {0, 1, 0}),
                    {5, 0, 5},
                    {-1, 0, -1},
                    5 * std::sqrt(2.0f) - 1,
                    {kHalfRoot2, 0, kHalfRoot2}},
        // Turned 90 degrees about x: the top face is the old +z face.
        RotatedCase{
            "PitchTop", Quat::angleAxis(90, {1, 0, 0}), {0.2f, 5, 0.3f}, {0, -1, 0}, 4, {0, 1, 0}},
        // Turned 30 degrees about z, hit straight down near the centre: the tilted top face.
        RotatedCase{"RollTop",
                    Quat::angleAxis(30, {0, 0, 1}),
                    {0, 5, 0},
                    {0, -1, 0},
                    5 - 1 / std::cos(30 * kDeg2Rad),
                    {-0.5f, std::cos(30 * kDeg2Rad), 0}}),
    [](const testing::TestParamInfo<RotatedCase>& i) { return i.param.name; });

TEST_F(PhysicsRaycast, SpheresCapsulesAndBodyShapesAreHitToo) {
    BodyDef def;
    def.position = {0, 0, 3};
    def.isKinematic = true;
    const BodyId body = world.createBody(def);
    ShapeDef sphere;
    sphere.type = ShapeType::Sphere;
    sphere.radius = 0.5f;
    const ShapeId onBody = world.createShape(sphere, body);
    ShapeDef capsule;
    capsule.type = ShapeType::Capsule;
    capsule.radius = 0.25f;
    capsule.height = 2;
    capsule.position = {0, 0, 6};
    const ShapeId pole = world.createShape(capsule);

    auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, onBody);
    EXPECT_EQ(hit->body, body);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-5f);
    world.setPosition(body, {0, 10, 3});  // moving the body moves its shapes for rays at once
    hit = world.raycast({0, 0.6f, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, pole);
    // At 0.6 above its centre the capsule is still straight-sided, so the hit is at 6 - 0.25 and
    // the normal points straight back along the ray.
    EXPECT_NEAR(hit->distance, 5.75f, 1e-5f);
    expectVec(hit->normal, {0, 0, -1});
}

TEST_F(PhysicsRaycast, DisabledShapesAndMaskedLayersAreSkipped) {
    const ShapeId first = box({0, 0, 2}, {1, 1, 0.1f}, false, {}, 2);
    const ShapeId second = box({0, 0, 4}, {1, 1, 0.1f}, false, {}, 0);
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 10)->shape, first);
    // The mask has one bit per layer, and a cleared bit hides that layer: here layer 2 is hidden
    // while layer 0 stays visible.
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 10, false, ~(1u << 2))->shape, second);
    world.setShapeEnabled(first, false);
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 10)->shape, second);
    world.setShapeEnabled(second, false);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
}

// Both boxes coincide, so each is hit at distance 6; the tie must resolve the same way every time,
// here to the box created first.
TEST_F(PhysicsRaycast, EqualDistancesGoToTheSmallerHandle) {
    const ShapeId a = box({0, 0, 2}, {1, 1, 1});
    box({0, 0, 2}, {1, 1, 1});
    EXPECT_EQ(world.raycast({0, 0, -5}, {0, 0, 1}, 20)->shape, a);
}

}  // namespace
}  // namespace velmora::engine
