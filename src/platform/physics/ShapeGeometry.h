#pragma once
// World-space geometry of one collision shape at one moment. The exact tests (Collision.h)
// work on these rather than on handles, so they can be checked on their own.
// A capsule's core is the segment along axes[1] between segmentStart() and segmentEnd();
// a sphere's core is its centre; a box has no radius.

#include "platform/Math.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/PhysicsTypes.h"

namespace velmora::engine::physics {

struct ShapeGeometry {
    ShapeType type = ShapeType::Box;
    Vec3 centre{};
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit world axes of the shape
    Vec3 halfExtents{};                                // box
    float radius = 0.0f;                               // sphere, capsule
    float halfSegment = 0.0f;                          // capsule core half length

    static ShapeGeometry box(Vec3 centre, Quat rotation, Vec3 halfExtents);
    static ShapeGeometry sphere(Vec3 centre, float radius);
    // `height` is tip to tip; one shorter than 2 * radius is a sphere.
    static ShapeGeometry capsule(Vec3 centre, Quat rotation, float radius, float height);

    Vec3 segmentStart() const { return centre - axes[1] * halfSegment; }
    Vec3 segmentEnd() const { return centre + axes[1] * halfSegment; }
    ShapeGeometry translated(Vec3 offset) const {
        ShapeGeometry g = *this;
        g.centre += offset;
        return g;
    }
    // Half size of the bounding box along the world axes (it does not depend on the centre).
    Vec3 extent() const;
    Aabb bounds() const {
        const Vec3 e = extent();
        return {centre - e, centre + e};
    }

    // Coordinates of a world point / direction along this shape's axes (centre at 0).
    Vec3 toLocal(Vec3 worldPoint) const { return toLocalDirection(worldPoint - centre); }
    Vec3 toLocalDirection(Vec3 d) const {
        return {dot(d, axes[0]), dot(d, axes[1]), dot(d, axes[2])};
    }
    Vec3 toWorld(Vec3 local) const { return centre + toWorldDirection(local); }
    Vec3 toWorldDirection(Vec3 l) const { return axes[0] * l.x + axes[1] * l.y + axes[2] * l.z; }
};

}  // namespace velmora::engine::physics
