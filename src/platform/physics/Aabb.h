#pragma once
// Axis-aligned bounding box: the cheap first test before any exact shape test.

#include <algorithm>  // Required for: std::min, std::max

#include "platform/Math.h"

namespace velmora::engine::physics {

struct Aabb {
    Vec3 min{};
    Vec3 max{};

    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Aabb merged(const Aabb& o) const {
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)}};
    }
    Aabb translated(Vec3 d) const { return {min + d, max + d}; }
    Aabb expanded(float m) const { return {min - Vec3{m, m, m}, max + Vec3{m, m, m}}; }
    // Box covering this one at its place and moved by `d`.
    Aabb swept(Vec3 d) const { return merged(translated(d)); }
};

}  // namespace velmora::engine::physics
