// The exact shape-pair tests on their own: separation distances for every pairing, sweeps
// checked against densely sampled overlap tests, and rays against single shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsMath.h"

namespace velmora::engine {
namespace {

using physics::ShapeGeometry;

ShapeGeometry unitBox(Vec3 c = {}) { return ShapeGeometry::box(c, Quat{}, {1, 1, 1}); }

struct SeparationCase {
    std::string name;
    ShapeGeometry a;
    ShapeGeometry b;
    float distance;
    Vec3 normal;  // from b toward a
};

class SeparationTable : public testing::TestWithParam<SeparationCase> {};

TEST_P(SeparationTable, DistanceAndNormal) {
    const SeparationCase& c = GetParam();
    const physics::Separation s = physics::separation(c.a, c.b);
    EXPECT_NEAR(s.distance, c.distance, 1e-5f);
    EXPECT_NEAR(s.normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(s.normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(s.normal.z, c.normal.z, 1e-5f);
    EXPECT_EQ(physics::overlaps(c.a, c.b), c.distance <= 0.0f);
}

const float kRoot2 = std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Physics, SeparationTable,
    testing::Values(
        SeparationCase{"SpheresApart",
                       ShapeGeometry::sphere({3, 0, 0}, 1),
                       ShapeGeometry::sphere({0, 0, 0}, 0.5f),
                       1.5f,
                       {1, 0, 0}},
        SeparationCase{"SpheresOverlap",
                       ShapeGeometry::sphere({0, 1, 0}, 1),
                       ShapeGeometry::sphere({0, 0, 0}, 0.5f),
                       -0.5f,
                       {0, 1, 0}},
        SeparationCase{"SphereAboveBoxFace",
                       ShapeGeometry::sphere({0, 3, 0}, 0.5f),
                       unitBox(),
                       1.5f,
                       {0, 1, 0}},
        SeparationCase{"SphereOffBoxCorner",
                       ShapeGeometry::sphere({2, 2, 1}, 0.5f),
                       unitBox(),
                       kRoot2 - 0.5f,
                       {1 / kRoot2, 1 / kRoot2, 0}},
        SeparationCase{"SphereCentreInsideBox",
                       ShapeGeometry::sphere({0, 0, -0.75f}, 0.5f),
                       unitBox(),
                       -0.75f,
                       {0, 0, -1}},
        SeparationCase{"SphereBesideRotatedBox",
                       ShapeGeometry::sphere({3, 0, 0}, 0.5f),
                       ShapeGeometry::box({}, Quat::angleAxis(45, {0, 1, 0}), {1, 1, 1}),
                       3.0f - kRoot2 - 0.5f,
                       {1, 0, 0}},
        SeparationCase{"CapsuleLyingOverBox",
                       ShapeGeometry::capsule({0, 2, 0}, Quat::angleAxis(90, {0, 0, 1}), 0.25f, 4),
                       unitBox(),
                       0.75f,
                       {0, 1, 0}},
        SeparationCase{"CapsuleCrossingBoxEdge",
                       ShapeGeometry::capsule({2, 2, 0}, Quat::angleAxis(90, {1, 0, 0}), 0.5f, 6),
                       unitBox(),
                       kRoot2 - 0.5f,
                       {1 / kRoot2, 1 / kRoot2, 0}},
        SeparationCase{
            "CapsuleCoreThroughBox",
            ShapeGeometry::capsule({0, 0.8f, 0}, Quat::angleAxis(90, {0, 0, 1}), 0.1f, 6),
            unitBox(),
            -0.3f,
            {0, 1, 0}},
        SeparationCase{"CrossedCapsules",
                       ShapeGeometry::capsule({0, 1, 0}, Quat::angleAxis(90, {0, 0, 1}), 0.2f, 4),
                       ShapeGeometry::capsule({0, 0, 0}, Quat::angleAxis(90, {1, 0, 0}), 0.3f, 4),
                       0.5f,
                       {0, 1, 0}},
        SeparationCase{"BoxesFaceToFace", unitBox({3, 0, 0}), unitBox(), 1.0f, {1, 0, 0}},
        SeparationCase{"BoxesOverlapping", unitBox({0, 1.5f, 0}), unitBox(), -0.5f, {0, 1, 0}},
        SeparationCase{"BoxCornerOverFace",
                       ShapeGeometry::box({0, 1 + kRoot2 + 0.25f, 0},
                                          Quat::angleAxis(45, {0, 0, 1}), {1, 1, 1}),
                       unitBox(),
                       0.25f,
                       {0, 1, 0}}),
    [](const testing::TestParamInfo<SeparationCase>& info) { return info.param.name; });

// Random shapes near each other, for comparing exact answers with sampled ones.
class ShapeMaker {
public:
    explicit ShapeMaker(unsigned seed) : rng_(seed) {}
    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    Vec3 vec(float r) { return {uniform(-r, r), uniform(-r, r), uniform(-r, r)}; }
    Quat rotation() {
        return physics::normalizedQuat(
            {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)});
    }
    ShapeGeometry make(ShapeType type, Vec3 centre) {
        switch (type) {
            case ShapeType::Sphere:
                return ShapeGeometry::sphere(centre, uniform(0.05f, 0.8f));
            case ShapeType::Capsule: {
                const float r = uniform(0.05f, 0.5f);
                return ShapeGeometry::capsule(centre, rotation(), r, 2 * r + uniform(0.1f, 2.0f));
            }
            case ShapeType::Box:
                break;
        }
        // Thin slabs included: one side may be as thin as 1 cm.
        return ShapeGeometry::box(
            centre, rotation(),
            {uniform(0.005f, 1.0f), uniform(0.005f, 1.0f), uniform(0.005f, 1.0f)});
    }

private:
    std::mt19937 rng_;
};

struct SweepPairing {
    ShapeType mover;
    ShapeType target;
};

const char* typeName(ShapeType t) {
    return t == ShapeType::Box ? "Box" : (t == ShapeType::Sphere ? "Sphere" : "Capsule");
}
std::string pairingName(const testing::TestParamInfo<SweepPairing>& info) {
    return std::string(typeName(info.param.mover)) + "Into" + typeName(info.param.target);
}

class SweepAgainstSampling : public testing::TestWithParam<SweepPairing> {};

// The sweep's span must bracket the first and last sampled overlapping instants.
TEST_P(SweepAgainstSampling, SpanMatchesDenseOverlapSamples) {
    const SweepPairing p = GetParam();
    ShapeMaker maker(1234u + 7u * static_cast<unsigned>(p.mover) + static_cast<unsigned>(p.target));
    constexpr int kSamples = 1000;
    constexpr float kStep = 1.0f / kSamples;
    int hits = 0;
    for (int trial = 0; trial < 100; ++trial) {
        const ShapeGeometry b = maker.make(p.target, {});
        const ShapeGeometry a = maker.make(p.mover, maker.vec(3.0f));
        // Aim roughly across b so most trials touch it; some miss.
        const Vec3 move = (maker.vec(1.0f) - a.centre) * maker.uniform(1.0f, 2.5f);
        const float margin = trial % 3 == 0 ? 0.01f : 0.0f;
        int first = -1;
        int last = -1;
        for (int i = 0; i <= kSamples; ++i) {
            const ShapeGeometry at = a.translated(move * (static_cast<float>(i) * kStep));
            if (physics::separation(at, b).distance <= margin) {
                if (first < 0) first = i;
                last = i;
            }
        }
        const physics::SweepSpan span = physics::sweep(a, move, b, margin);
        SCOPED_TRACE("trial " + std::to_string(trial));
        constexpr float kTol = 2e-4f;
        if (first < 0) {
            // Only a graze that fits between two samples may go unseen by sampling.
            if (span.hit) {
                EXPECT_LT(span.exit - span.enter, kStep + kTol);
            }
            continue;
        }
        ++hits;
        ASSERT_TRUE(span.hit);
        const float tFirst = static_cast<float>(first) * kStep;
        const float tLast = static_cast<float>(last) * kStep;
        EXPECT_LE(span.enter, tFirst + kTol);
        if (first > 0) {
            EXPECT_GE(span.enter, tFirst - kStep - kTol);
        }
        EXPECT_GE(span.exit, tLast - kTol);
        if (last < kSamples) {
            EXPECT_LE(span.exit, tLast + kStep + kTol);
        }
    }
    EXPECT_GT(hits, 20);  // the trials really exercise contact
}

INSTANTIATE_TEST_SUITE_P(Physics, SweepAgainstSampling,
                         testing::Values(SweepPairing{ShapeType::Sphere, ShapeType::Sphere},
                                         SweepPairing{ShapeType::Sphere, ShapeType::Capsule},
                                         SweepPairing{ShapeType::Sphere, ShapeType::Box},
                                         SweepPairing{ShapeType::Capsule, ShapeType::Sphere},
                                         SweepPairing{ShapeType::Capsule, ShapeType::Capsule},
                                         SweepPairing{ShapeType::Capsule, ShapeType::Box},
                                         SweepPairing{ShapeType::Box, ShapeType::Sphere},
                                         SweepPairing{ShapeType::Box, ShapeType::Capsule},
                                         SweepPairing{ShapeType::Box, ShapeType::Box}),
                         pairingName);

// The capsule-box gap checked against the nearest point of many points along the core.
TEST(PhysicsCollision, CapsuleBoxGapMatchesSampledCore) {
    ShapeMaker maker(99u);
    for (int trial = 0; trial < 200; ++trial) {
        const ShapeGeometry box = maker.make(ShapeType::Box, {});
        const ShapeGeometry cap = maker.make(ShapeType::Capsule, maker.vec(2.5f));
        float best = 1e9f;
        for (int i = 0; i <= 4000; ++i) {
            const Vec3 p =
                lerp(cap.segmentStart(), cap.segmentEnd(), static_cast<float>(i) / 4000.0f);
            const Vec3 l = box.toLocal(p);
            const Vec3 q{std::clamp(l.x, -box.halfExtents.x, box.halfExtents.x),
                         std::clamp(l.y, -box.halfExtents.y, box.halfExtents.y),
                         std::clamp(l.z, -box.halfExtents.z, box.halfExtents.z)};
            best = std::min(best, (l - q).length());
        }
        const physics::Separation s = physics::separation(cap, box);
        if (best > 1e-3f) {
            EXPECT_NEAR(s.distance, best - cap.radius, 1e-3f) << "trial " << trial;
        } else {
            EXPECT_LE(s.distance, -cap.radius + 1e-3f) << "trial " << trial;
        }
    }
}

// The overlap test answers as the separation does, for capsules far from, near and touching
// boxes (it may skip the separation's edge search when a capsule is clearly apart).
TEST(PhysicsCollision, CapsuleBoxOverlapAgreesWithTheSeparation) {
    ShapeMaker maker(4242u);
    int touching = 0;
    int apart = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const ShapeGeometry box = maker.make(ShapeType::Box, {});
        ShapeGeometry cap = maker.make(ShapeType::Capsule, maker.vec(2.5f));
        if (trial % 2 == 1) {
            // Brought to within a tenth of a millimetre of touching, either side.
            const physics::Separation s = physics::separation(cap, box);
            cap = cap.translated(s.normal * (maker.uniform(-1e-4f, 1e-4f) - s.distance));
        }
        const bool expected = physics::separation(cap, box).distance <= 0.0f;
        EXPECT_EQ(physics::overlaps(cap, box), expected) << "trial " << trial;
        EXPECT_EQ(physics::overlaps(box, cap), physics::separation(box, cap).distance <= 0.0f)
            << "trial " << trial;
        (expected ? touching : apart) += 1;
    }
    EXPECT_GT(touching, 1000);
    EXPECT_GT(apart, 1000);
}

TEST(PhysicsCollision, FastSphereCannotSkipACentimetreSlab) {
    const ShapeGeometry slab = ShapeGeometry::box({0, 0, 0}, Quat{}, {2, 0.005f, 2});
    const ShapeGeometry ball = ShapeGeometry::sphere({0, 2, 0}, 0.03f);
    const Vec3 move{0.3f, -4.0f, 0.1f};  // 200 m/s for 0.02 s
    const physics::SweepSpan span = physics::sweep(ball, move, slab);
    ASSERT_TRUE(span.hit);
    // Entry when the centre is 3.5 cm above the slab centre, i.e. 2 m - 0.035 m down.
    EXPECT_NEAR(span.enter, (2.0f - 0.035f) / 4.0f, 1e-5f);
    EXPECT_NEAR(span.exit, (2.0f + 0.035f) / 4.0f, 1e-5f);
}

// A small sphere (a shuttle) grazing a box along each of its twelve edges and heading into
// each of its eight corners: only the rounded edge or corner meets it, so each of those must
// be looked at (and a path just wide of the edge must miss). The step's path is short next to
// the box, as in play, so most of the box's other edges lie far from it.
TEST(PhysicsCollision, SmallSphereMeetsEveryEdgeAndCornerOfABox) {
    const Vec3 h{1.0f, 0.5f, 0.25f};
    const ShapeGeometry box = ShapeGeometry::box({}, Quat{}, h);
    constexpr float r = 0.1f;
    for (int axis = 0; axis < 3; ++axis) {
        const int j = (axis + 1) % 3;
        const int k = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            const float sj = (corner & 1) ? 1.0f : -1.0f;
            const float sk = (corner & 2) ? 1.0f : -1.0f;
            // Beside the edge by d on both sides (sqrt(2) d from it), coming in at either end.
            for (const auto& [d, dir] : {std::pair{0.05f, 1.0f}, std::pair{0.05f, -1.0f},
                                         std::pair{0.075f, 1.0f}, std::pair{0.075f, -1.0f}}) {
                Vec3 start{};
                physics::setComponent(start, j, sj * (physics::component(h, j) + d));
                physics::setComponent(start, k, sk * (physics::component(h, k) + d));
                physics::setComponent(start, axis, -dir * (physics::component(h, axis) + 0.3f));
                Vec3 move{};
                physics::setComponent(move, axis, dir * 0.4f);
                SCOPED_TRACE("axis " + std::to_string(axis) + " corner " + std::to_string(corner) +
                             " d " + std::to_string(d) + " dir " + std::to_string(dir));
                const physics::SweepSpan span =
                    physics::sweep(ShapeGeometry::sphere(start, r), move, box);
                const float reach2 = r * r - 2.0f * d * d;
                if (reach2 < 0.0f) {
                    EXPECT_FALSE(span.hit);
                    continue;
                }
                ASSERT_TRUE(span.hit);
                EXPECT_NEAR(span.enter, (0.3f - std::sqrt(reach2)) / 0.4f, 1e-5f);
                EXPECT_EQ(span.exit, 1.0f);
            }
        }
    }
    for (int v = 0; v < 8; ++v) {
        const Vec3 out =
            Vec3{(v & 1) ? 1.0f : -1.0f, (v & 2) ? 1.0f : -1.0f, (v & 4) ? 1.0f : -1.0f}
                .normalized();
        const Vec3 vertex{out.x > 0 ? h.x : -h.x, out.y > 0 ? h.y : -h.y, out.z > 0 ? h.z : -h.z};
        SCOPED_TRACE("corner " + std::to_string(v));
        const physics::SweepSpan span =
            physics::sweep(ShapeGeometry::sphere(vertex + out * 0.3f, r), out * -0.4f, box);
        ASSERT_TRUE(span.hit);
        EXPECT_NEAR(span.enter, (0.3f - r) / 0.4f, 1e-5f);
    }
}

TEST(PhysicsCollision, ShapeThatDoesNotMoveOverlapsForTheWholeStepOrNot) {
    const ShapeGeometry box = unitBox();
    const physics::SweepSpan inside =
        physics::sweep(ShapeGeometry::sphere({0, 1.2f, 0}, 0.5f), {}, box);
    EXPECT_TRUE(inside.hit);
    EXPECT_EQ(inside.enter, 0.0f);
    EXPECT_EQ(inside.exit, 1.0f);
    EXPECT_FALSE(physics::sweep(ShapeGeometry::sphere({0, 2, 0}, 0.5f), {}, box).hit);
}

// A sphere moving about inside a box (a shuttle in a hit zone) is answered early when its
// whole stretch stays well inside; these are the stretches at and over the edge of that.
struct InsideSweepCase {
    std::string name;
    Vec3 start;
    Vec3 move;
    bool coversStep;  // overlapping over the whole step
    float enter;      // else, when it comes in (0: already in) ...
    float exit;       // ... and goes out (1: still in at the end)
};

class SweepFromInsideBox : public testing::TestWithParam<InsideSweepCase> {};

TEST_P(SweepFromInsideBox, MatchesTheFullAnswer) {
    const InsideSweepCase& c = GetParam();
    const Vec3 h{0.5f, 1.0f, 0.5f};
    constexpr float r = 0.04f;
    // The same stretches in the frame of a box axis-aligned and of one turned a quarter.
    const Quat quarter = Quat::angleAxis(90.0f, Vec3::up());
    for (const Quat& turn : {Quat{}, quarter}) {
        SCOPED_TRACE(turn.w == 1.0f ? "axis-aligned" : "turned");
        const Vec3 centre{2, 1, -3};
        const ShapeGeometry box = ShapeGeometry::box(centre, turn, h);
        const Vec3 start = centre + turn.rotate(c.start);
        const Vec3 move = turn.rotate(c.move);
        const physics::SweepSpan span = physics::sweep(ShapeGeometry::sphere(start, r), move, box);
        ASSERT_TRUE(span.hit);
        if (c.coversStep) {
            EXPECT_EQ(span.enter, 0.0f);
            EXPECT_EQ(span.exit, 1.0f);
        } else {
            EXPECT_NEAR(span.enter, c.enter, 1e-4f);
            EXPECT_NEAR(span.exit, c.exit, 1e-4f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SweepFromInsideBox,
    testing::Values(
        InsideSweepCase{"DeepInside", {0.1f, 0.2f, -0.1f}, {0.2f, 0.3f, 0.2f}, true, 0, 1},
        InsideSweepCase{"ThroughTheCentre", {-0.3f, 0, 0}, {0.6f, 0, 0}, true, 0, 1},
        // Ends just inside a face, closer than the early answer's margin allows.
        InsideSweepCase{"EndsOnAFace", {0, 0, 0}, {0.4999f, 0, 0}, true, 0, 1},
        // Ends in the radius past a face: still touching.
        InsideSweepCase{"EndsInTheSkinOfAFace", {0, 0, 0}, {0.53f, 0, 0}, true, 0, 1},
        // Goes out through a face: leaves when the sphere clears it.
        InsideSweepCase{"LeavesThroughAFace", {0.4f, 0, 0}, {0.4f, 0, 0}, false, 0, 0.35f},
        InsideSweepCase{"LeavesThroughTheTop", {0, 0.8f, 0}, {0, 0.48f, 0}, false, 0, 0.5f},
        // Comes in from outside and stays deep inside.
        InsideSweepCase{"ComesIn", {0, 0, -0.8f}, {0, 0, 0.8f}, false, 0.325f, 1},
        // Starts deep inside, ends past a corner though within the radius of both faces: the
        // rounded corner does not reach it.
        InsideSweepCase{"LeavesByARoundedCorner",
                        {0.1f, 0, 0.1f},
                        {0.435f, 0, 0.435f},
                        false,
                        0,
                        (0.4f + 0.04f / 1.41421356f) / 0.435f}),
    [](const testing::TestParamInfo<InsideSweepCase>& info) { return info.param.name; });

struct ShapeRayCase {
    std::string name;
    ShapeGeometry shape;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    bool hit;
    float distance;
    Vec3 normal;
};

class ShapeRayTable : public testing::TestWithParam<ShapeRayCase> {};

TEST_P(ShapeRayTable, EntryDistanceAndNormal) {
    const ShapeRayCase& c = GetParam();
    const auto hit =
        physics::raycastShape(c.shape, c.origin, c.direction.normalized(), c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!c.hit) return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-5f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeRayTable,
    testing::Values(
        ShapeRayCase{"BoxTop", unitBox(), {0.3f, 5, 0}, {0, -1, 0}, 10, true, 4, {0, 1, 0}},
        ShapeRayCase{"BoxSideAtAngle",
                     unitBox(),
                     {-4, 0, 0},
                     {3, 0.5f, 0},
                     10,
                     true,
                     std::sqrt(9.25f),
                     {-1, 0, 0}},
        ShapeRayCase{"RotatedBoxTilted",
                     ShapeGeometry::box({}, Quat::angleAxis(45, {0, 0, 1}), {1, 1, 1}),
                     {0.3f, 5, 0.5f},
                     {0, -1, 0},
                     10,
                     true,
                     5.3f - kRoot2,
                     {1 / kRoot2, 1 / kRoot2, 0}},
        ShapeRayCase{"RotatedBoxFace",
                     ShapeGeometry::box({}, Quat::angleAxis(45, {0, 0, 1}), {1, 1, 1}),
                     {5, 5, 0},
                     {-1, -1, 0},
                     10,
                     true,
                     5 * kRoot2 - 1,
                     {1 / kRoot2, 1 / kRoot2, 0}},
        ShapeRayCase{"TooShort", unitBox(), {0, 5, 0}, {0, -1, 0}, 3.99f, false, 0, {}},
        ShapeRayCase{"StartsInside", unitBox(), {0, 0.5f, 0}, {0, -1, 0}, 10, false, 0, {}},
        ShapeRayCase{"PointsAway", unitBox(), {0, 5, 0}, {0, 1, 0}, 10, false, 0, {}},
        ShapeRayCase{"Sphere",
                     ShapeGeometry::sphere({0, 0, 2}, 1),
                     {0, 0, -3},
                     {0, 0, 1},
                     10,
                     true,
                     4,
                     {0, 0, -1}},
        ShapeRayCase{"CapsuleSide",
                     ShapeGeometry::capsule({}, Quat{}, 0.5f, 3),
                     {3, 0.9f, 0},
                     {-1, 0, 0},
                     10,
                     true,
                     2.5f,
                     {1, 0, 0}},
        ShapeRayCase{"CapsuleCap",
                     ShapeGeometry::capsule({}, Quat{}, 0.5f, 3),
                     {0, 4, 0},
                     {0, -1, 0},
                     10,
                     true,
                     2.5f,
                     {0, 1, 0}}),
    [](const testing::TestParamInfo<ShapeRayCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::engine
