// Where the static shadows may fall: which surfaces the renderer reads the shadow map for.
// A surface left out is drawn sunlit, so a test that wrongly says "out" is a lost shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "frontend/gl/Mat4.h"
#include "frontend/gl/ShadowCuts.h"
#include "frontend/gl/ShadowReach.h"

namespace {

namespace fe = velmora::frontend;
using velmora::engine::Vec3;

// An upright box from lo to hi.
fe::ShadowReach::Caster box(Vec3 lo, Vec3 hi, const void* owner = nullptr, bool convex = true) {
    fe::ShadowReach::Caster c;
    c.centre = (lo + hi) * 0.5f;
    const Vec3 half = (hi - lo) * 0.5f;
    c.half[0] = {half.x, 0, 0};
    c.half[1] = {0, half.y, 0};
    c.half[2] = {0, 0, half.z};
    c.owner = owner;
    c.convex = convex;
    return c;
}

// A level square `size` across at height y around (x, z), as two triangles.
bool squareShaded(const fe::ShadowReach& reach, float x, float y, float z, float size) {
    const float h = size * 0.5f;
    const Vec3 a{x - h, y, z - h}, b{x + h, y, z - h}, c{x + h, y, z + h}, d{x - h, y, z + h};
    std::vector<int> near;
    reach.castersNear({x - h, y, z - h}, {x + h, y, z + h}, nullptr, near);
    return reach.mayShade(a, b, c, near) || reach.mayShade(a, c, d, near);
}

TEST(ShadowReach, FindsTheGroundUnderACasterAlongTheLight) {
    // A table top 1 m up, 1 m square; the sun slants 45 degrees towards +x.
    fe::ShadowReach reach;
    reach.reset(Vec3{1, -1, 0}, 10.0f, 0.0f, 0.0f, {box({-0.5f, 1.0f, -0.5f}, {0.5f, 1.1f, 0.5f})});
    const struct {
        const char* what;
        float x, y, z;
        bool shaded;
    } cases[] = {
        {"the floor where the shadow falls, a metre on", 1.0f, 0.0f, 0.0f, true},
        {"the floor under the top, the shadow gone past it", -1.0f, 0.0f, 0.0f, false},
        {"beside the shadow", 1.0f, 0.0f, 2.0f, false},
        {"above the top, between it and the sun", -1.0f, 2.5f, 0.0f, false},
        {"further down the light, a pit below the floor", 3.0f, -2.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(squareShaded(reach, c.x, c.y, c.z, 0.4f), c.shaded);
    }
}

TEST(ShadowReach, LeavesOutAConvexCastersOwnSurfaceAndWhatIsAboveTheTop) {
    int self = 0, other = 0;
    fe::ShadowReach reach;
    const auto shaded = [&](const void* owner) {
        std::vector<int> near;
        reach.castersNear({-0.2f, -0.5f, -0.2f}, {0.2f, 0.5f, 0.2f}, owner, near);
        return !near.empty();
    };
    // Its own box: a convex caster never shades itself, any other shape may.
    reach.reset(Vec3{0, -1, 0}, 10.0f, 0.0f, 0.0f, {box({-1, -1, -1}, {1, 1, 1}, &self)});
    EXPECT_FALSE(shaded(&self));
    EXPECT_TRUE(shaded(&other));
    reach.reset(Vec3{0, -1, 0}, 10.0f, 0.0f, 0.0f, {box({-1, -1, -1}, {1, 1, 1}, &self, false)});
    EXPECT_TRUE(shaded(&self));

    // A roof above the top is not in the map; a wall through it is cut there, so its
    // shadow on the floor under a low sun ends where the cut wall's does.
    reach.reset(Vec3{0, -1, 0}, 5.0f, 0.0f, 0.0f, {box({-9, 9, -9}, {9, 10, 9})});
    EXPECT_TRUE(reach.empty());
    reach.reset(Vec3{1, -1, 0}, 5.0f, 0.0f, 0.0f, {box({-0.2f, 0, -5}, {0, 10, 5})});
    EXPECT_TRUE(squareShaded(reach, 4.5f, 0.0f, 0.0f, 0.4f));
    EXPECT_FALSE(squareShaded(reach, 7.0f, 0.0f, 0.0f, 0.4f));
}

TEST(ShadowReach, GrowsCastersAcrossTheLightAndLiftsReceiversTowardsIt) {
    // A post 1 m tall straight under the sun: its shadow is its own footprint.
    const auto reachWith = [](float margin, float lift) {
        fe::ShadowReach r;
        r.reset(Vec3{0, -1, 0}, 10.0f, margin, lift, {box({-0.1f, 0.0f, -0.1f}, {0.1f, 1, 0.1f})});
        return r;
    };
    // A square 3 cm beside the footprint: out, unless casters grow by 5 cm.
    EXPECT_FALSE(squareShaded(reachWith(0.0f, 0.0f), 0.23f, -0.01f, 0.0f, 0.2f));
    EXPECT_TRUE(squareShaded(reachWith(0.05f, 0.0f), 0.23f, -0.01f, 0.0f, 0.2f));
    // A plate 5 mm into the post's top: a surface that deep behind a caster's front is in
    // its shadow, unless the map's bias (the lift) is deeper.
    EXPECT_TRUE(squareShaded(reachWith(0.0f, 0.0f), 0.0f, 0.995f, 0.0f, 0.1f));
    EXPECT_FALSE(squareShaded(reachWith(0.0f, 0.02f), 0.0f, 0.995f, 0.0f, 0.1f));
    // Growing across the light is not growing along it: a sticker a millimetre above the
    // post's top stays out under a sun straight above.
    EXPECT_FALSE(squareShaded(reachWith(0.05f, 0.0f), 0.0f, 1.001f, 0.0f, 0.1f));
}

TEST(ShadowCuts, PartAFloorAroundTheShadowOfAPostAndNowhereElse) {
    // A 10 m floor (the plane primitive at its own size) under a sun straight above, and a
    // post 0.2 m square standing on its middle.
    fe::ShadowReach reach;
    reach.reset(Vec3{0, -1, 0}, 10.0f, 0.0f, 0.0f,
                {box({-0.1f, 0.0f, -0.1f}, {0.1f, 2.0f, 0.1f}), box({9, 0, 9}, {9.5f, 1, 9.5f})});
    std::vector<int> near;
    reach.castersNear({-5, 0, -5}, {5, 0, 5}, nullptr, near);
    ASSERT_EQ(near.size(), 1u);  // the second post stands off the floor
    const auto cut = fe::ShadowCuts::along(velmora::engine::PrimitiveType::Plane,
                                           fe::Mat4::identity(), reach, near, {0, 1, 0}, 1.0f);
    ASSERT_TRUE(cut.has_value());
    // The post stands where four cells meet: cut once on each side of them each way, 3 x 3
    // quads, not 10 x 10.
    EXPECT_EQ(cut->indices.size(), 3u * 3u * 6u);
    float shadedArea = 0.0f;
    for (std::size_t t = 0; t + 2 < cut->indices.size(); t += 3) {
        const Vec3 a = cut->positions[cut->indices[t]], b = cut->positions[cut->indices[t + 1]],
                   c = cut->positions[cut->indices[t + 2]];
        if (reach.mayShade(a, b, c, near)) shadedArea += cross(b - a, c - a).length() * 0.5f;
    }
    EXPECT_NEAR(shadedArea, 4.0f, 1e-4f);  // those four cells alone read the map
    // Nothing to part: the floor far from every shadow, or a small plate.
    reach.castersNear({20, 0, 20}, {30, 0, 30}, nullptr, near);
    EXPECT_FALSE(fe::ShadowCuts::along(velmora::engine::PrimitiveType::Plane,
                                       fe::Mat4::trs({25, 0, 25}, {}, {1, 1, 1}), reach, near,
                                       {0, 1, 0}, 1.0f));
    EXPECT_FALSE(fe::ShadowCuts::along(velmora::engine::PrimitiveType::Plane,
                                       fe::Mat4::trs({}, {}, {0.05f, 1, 0.05f}), reach, {0},
                                       {0, 1, 0}, 1.0f));
}

// Whether the ray from p towards the light meets the box.
bool rayMeetsBox(Vec3 p, Vec3 toLight, const fe::ShadowReach::Caster& c) {
    float t0 = 0.0f, t1 = 1e9f;
    const float origin[3] = {p.x - c.centre.x, p.y - c.centre.y, p.z - c.centre.z};
    const float dir[3] = {toLight.x, toLight.y, toLight.z};
    const float half[3] = {c.half[0].x, c.half[1].y, c.half[2].z};
    for (int a = 0; a < 3; ++a) {
        if (std::abs(dir[a]) < 1e-9f) {
            if (std::abs(origin[a]) > half[a]) return false;
            continue;
        }
        float n = (-half[a] - origin[a]) / dir[a], f = (half[a] - origin[a]) / dir[a];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
    }
    return t0 <= t1;
}

TEST(ShadowReach, NeverLeavesOutATrianglePartOfWhichIsInShadow) {
    // Random boxes and triangles under a slanting sun; every triangle said to be out is
    // sampled, and no point of it may see a box towards the light.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> place(-4.0f, 4.0f), size(0.1f, 2.0f);
    const Vec3 light = Vec3{-0.3f, -1.0f, 0.45f}.normalized();
    for (int scene = 0; scene < 40; ++scene) {
        std::vector<fe::ShadowReach::Caster> casters;
        for (int i = 0; i < 4; ++i) {
            const Vec3 lo{place(random), place(random) * 0.5f + 2.0f, place(random)};
            casters.push_back(box(lo, lo + Vec3{size(random), size(random), size(random)}));
        }
        fe::ShadowReach reach;
        reach.reset(light, 100.0f, 0.0f, 0.0f, casters);
        int out = 0;
        for (int t = 0; t < 60; ++t) {
            const Vec3 a{place(random), place(random) * 0.5f, place(random)};
            const Vec3 b = a + Vec3{size(random), size(random) - 1.0f, size(random) - 1.0f};
            const Vec3 c = a + Vec3{size(random) - 1.0f, size(random) - 1.0f, size(random)};
            std::vector<int> all(casters.size());
            for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
            if (reach.mayShade(a, b, c, all)) continue;
            ++out;
            for (int s = 0; s < 200; ++s) {
                float u = static_cast<float>(s % 20) / 19.0f, v = static_cast<float>(s / 20) / 9.0f;
                if (u + v > 1.0f) std::tie(u, v) = std::pair{1.0f - u, 1.0f - v};
                const Vec3 p = a + (b - a) * u + (c - a) * v;
                for (const auto& caster : casters)
                    ASSERT_FALSE(rayMeetsBox(p, light * -1.0f, caster))
                        << "scene " << scene << " triangle " << t;
            }
        }
        EXPECT_GT(out, 0) << "scene " << scene;  // the test looks at some left out
    }
}

}  // namespace
