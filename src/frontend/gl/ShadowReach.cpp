/*
 * Keeps the static casters as boxes and decides by separating axes whether a box swept along the
 * light can meet a receiver. reset() trims and stores the casters, castersNear() picks the ones
 * that may reach a world box, and mayShade() tests one triangle against that pick. Both queries go
 * through apart() and differ only in how the receiver projects onto an axis. The indices point
 * into the stored list, so they hold only until the next reset() or clear().
 */
#include "frontend/gl/ShadowReach.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "frontend/gl/Fnv1a.h"

namespace velmora::frontend {

using engine::Vec3;

namespace {

// Stands upright: one edge along the world's y, the others level.
bool upright(const ShadowReach::Caster& c, int& vertical) {
    vertical = -1;
    for (int i = 0; i < 3; ++i) {
        const Vec3 h = c.half[i];
        const float rise = std::abs(h.y), level = std::abs(h.x) + std::abs(h.z);
        if (rise <= 1e-6f * level) continue;  // a level edge (or none)
        // An edge that both rises and leans, or a second rising edge, means that lowering the top
        // would not leave the same kind of box.
        if (level > 1e-6f * rise || vertical >= 0) return false;
        vertical = i;
    }
    return vertical >= 0;
}

}  // namespace

void ShadowReach::reset(Vec3 direction, float top, float margin, float lift,
                        std::vector<Caster> casters) {
    // apart() takes dot(direction_, axis) as a true length along the light, which needs a unit
    // direction.
    direction_ = direction.normalized();
    margin_ = std::max(margin, 0.0f);
    lift_ = std::max(lift, 0.0f);
    casters_.clear();
    // The key is fed the clamped and trimmed values, in list order, so it follows what the tests
    // really use; the same casters in another order are hashed in another sequence.
    Fnv1a key;
    key.value(direction_);
    key.value(top);
    key.value(margin_);
    key.value(lift_);
    for (Caster c : casters) {
        const float rise = std::abs(c.half[0].y) + std::abs(c.half[1].y) + std::abs(c.half[2].y);
        const float low = c.centre.y - rise;
        if (low > top) continue;  // wholly above what the map draws
        int vertical = -1;
        if (c.centre.y + rise > top && upright(c, vertical)) {
            // Keeps the bottom and moves the top down to `top`: a box from 0 to 8 with top 5 gets
            // keep = 2.5, so its centre and half height become 2.5 and it spans 0 to 5. A leaning
            // box stays whole, which can only report more shade.
            const float keep = (top - low) * 0.5f;
            c.half[vertical] = c.half[vertical] * (keep / std::abs(c.half[vertical].y));
            c.centre.y = low + keep;
        }
        key.value(c.centre);
        for (const Vec3 h : c.half) key.value(h);
        key.value(c.owner);
        key.value(c.convex);
        casters_.push_back(c);
    }
    key.value(casters_.size());
    key_ = key.h;
}

void ShadowReach::clear() {
    casters_.clear();
    key_ = 0;
}

// One axis with a gap between the two projections proves them apart; when no axis shows a gap the
// receiver counts as reached. The axes need not be unit length, as every term compared grows with
// the axis alike.
template <class Project>
bool ShadowReach::apart(const Caster& c, const Vec3* normals, int normalCount, const Vec3* edges,
                        int edgeCount, Project project) const {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const auto separates = [&](Vec3 axis) {
        const float length2 = axis.sqrLength();
        // Parallel edges have a zero cross product, and so does a triangle without area.
        if (!(length2 > 1e-18f)) return false;  // no direction: proves nothing
        const float length = std::sqrt(length2);
        const float along = dot(direction_, axis);
        // The part of the axis at right angles to the light, so the margin widens the sweep
        // sideways and adds nothing along the light.
        const float across = std::sqrt(std::max(length2 - along * along, 0.0f));
        const float mid = dot(c.centre, axis);
        const float radius = std::abs(dot(c.half[0], axis)) + std::abs(dot(c.half[1], axis)) +
                             std::abs(dot(c.half[2], axis)) + margin_ * across;
        float lo = mid - radius, hi = mid + radius;
        // With the light straight down and the axis +y, along is -1 and lo becomes minus infinity:
        // everything below the caster stays in reach. A floor at 3 over a caster whose top is 2 is
        // apart, since its raised minimum is above hi.
        if (along > 1e-6f * length) hi = kInfinity;  // the sweep runs on that way
        if (along < -1e-6f * length) lo = -kInfinity;
        const auto [min, max] = project(axis);
        const float shift = -lift_ * along;  // the receiver, moved towards the light
        return max + shift < lo || min + shift > hi;
    };
    // Across the light first: most receivers lie beside a shadow, not in front of it.
    for (int e = 0; e < edgeCount; ++e)
        if (separates(cross(edges[e], direction_))) return true;
    for (const Vec3 h : c.half)
        if (separates(cross(h, direction_))) return true;
    for (int i = 0; i < normalCount; ++i)
        if (separates(normals[i])) return true;
    for (int i = 0; i < 3; ++i)
        if (separates(cross(c.half[(i + 1) % 3], c.half[(i + 2) % 3]))) return true;
    for (int e = 0; e < edgeCount; ++e)
        for (const Vec3 h : c.half)
            if (separates(cross(edges[e], h))) return true;
    return false;
}

void ShadowReach::castersNear(Vec3 lo, Vec3 hi, const void* owner, std::vector<int>& out) const {
    out.clear();
    const Vec3 mid = (lo + hi) * 0.5f, extent = (hi - lo) * 0.5f;
    static constexpr Vec3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const auto project = [&](Vec3 axis) {
        const float m = dot(mid, axis);
        const float r =
            std::abs(extent.x * axis.x) + std::abs(extent.y * axis.y) + std::abs(extent.z * axis.z);
        return std::pair{m - r, m + r};
    };
    for (std::size_t i = 0; i < casters_.size(); ++i) {
        const Caster& c = casters_[i];
        // A null owner leaves out no caster.
        if (owner && c.convex && c.owner == owner) continue;
        if (!apart(c, kAxes, 3, kAxes, 3, project)) out.push_back(static_cast<int>(i));
    }
}

bool ShadowReach::mayShade(Vec3 a, Vec3 b, Vec3 c, const std::vector<int>& casters) const {
    const Vec3 edges[3] = {b - a, c - b, a - c};
    const Vec3 normal = cross(edges[0], c - a);
    const auto project = [&](Vec3 axis) {
        const float pa = dot(a, axis), pb = dot(b, axis), pc = dot(c, axis);
        return std::pair{std::min({pa, pb, pc}), std::max({pa, pb, pc})};
    };
    for (const int i : casters)
        if (!apart(casters_[static_cast<std::size_t>(i)], &normal, 1, edges, 3, project))
            return true;
    return false;
}

}  // namespace velmora::frontend
