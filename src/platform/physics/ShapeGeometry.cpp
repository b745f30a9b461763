// World-space shape geometry: construction from a pose and bounding boxes.
#include "platform/physics/ShapeGeometry.h"

#include <algorithm>  // Required for: std::max
#include <cmath>      // Required for: std::abs

#include "platform/physics/PhysicsMath.h"

namespace velmora::engine::physics {

namespace {
// The rotation is normalised first because toLocal and toWorld rely on the axes being unit length.
void setAxes(ShapeGeometry& g, Quat rotation) {
    const Quat q = normalizedQuat(rotation);
    g.axes[0] = q.rotate(Vec3::right());
    g.axes[1] = q.rotate(Vec3::up());
    g.axes[2] = q.rotate(Vec3::forward());
}
}  // namespace

ShapeGeometry ShapeGeometry::box(Vec3 centre, Quat rotation, Vec3 halfExtents) {
    ShapeGeometry g;
    g.type = ShapeType::Box;
    g.centre = centre;
    setAxes(g, rotation);
    // A negative size becomes 0, a flat box, so extent() and bounds() never see a negative half
    // size.
    g.halfExtents = {std::max(0.0f, halfExtents.x), std::max(0.0f, halfExtents.y),
                     std::max(0.0f, halfExtents.z)};
    return g;
}

// Axes stay at their world defaults and halfSegment at 0, so extent() gives just the radius on
// each axis.
ShapeGeometry ShapeGeometry::sphere(Vec3 centre, float radius) {
    ShapeGeometry g;
    g.type = ShapeType::Sphere;
    g.centre = centre;
    g.radius = std::max(0.0f, radius);
    return g;
}

ShapeGeometry ShapeGeometry::capsule(Vec3 centre, Quat rotation, float radius, float height) {
    ShapeGeometry g;
    g.type = ShapeType::Capsule;
    g.centre = centre;
    setAxes(g, rotation);
    g.radius = std::max(0.0f, radius);
    // Subtracts the clamped radius: radius 0.5 and height 2 give 0.5, while height 0.8 would give
    // -0.1 and becomes 0, a sphere.
    g.halfSegment = std::max(0.0f, height * 0.5f - g.radius);
    return g;
}

Vec3 ShapeGeometry::extent() const {
    Vec3 extent{};
    if (type == ShapeType::Box) {
        for (int i = 0; i < 3; ++i) {
            // Absolute values stop opposite signs cancelling; half extents (2, 1, 1) turned 90
            // degrees about up give (1, 1, 2).
            const Vec3 a = axes[i] * component(halfExtents, i);
            extent += Vec3{std::abs(a.x), std::abs(a.y), std::abs(a.z)};
        }
    } else {
        const Vec3 h = axes[1] * halfSegment;
        extent = Vec3{std::abs(h.x), std::abs(h.y), std::abs(h.z)} + Vec3{radius, radius, radius};
    }
    return extent;
}

}  // namespace velmora::engine::physics
