#pragma once
// Geometry the renderer makes itself: lighter versions of the engine's primitive shapes
// for small, far objects (spectators, posts), and the pieces of the strikers' figures,
// rackets and the shuttle's skirt. Every triangle (a, b, c) has
// dot(cross(b - a, c - a), outward normal) > 0, as the engine's meshes do.
#include <optional>

#include "platform/render/Mesh.h"

namespace velmora::frontend {

class Shapes {
public:
    // The engine's primitive of that kind drawn with fewer triangles, sized as Mesh.h says
    // (null for the kinds whose engine mesh is already small enough: cube, quad). Made
    // once and kept.
    static const engine::MeshData* lowDetail(engine::PrimitiveType type);

    // A sphere of `radius` at the origin.
    static engine::MeshData sphere(float radius, int latitudes, int longitudes);
    // A capsule along y: a tube of `radius` from -halfLength to +halfLength, capped by
    // half spheres, so its whole length is 2 * (halfLength + radius).
    static engine::MeshData capsule(float radius, float halfLength, int latitudes, int longitudes);
    // An open tube along y from y0 (radius r0) to y1 (radius r1). `scallops` > 0 waves the
    // rim at y0 that many times (the feathers' edge).
    static engine::MeshData cone(float r0, float r1, float y0, float y1, int longitudes,
                                 int scallops);
    // A closed cylinder along y (radius, y0..y1) with both ends capped.
    static engine::MeshData cylinder(float radius, float y0, float y1, int longitudes);
    // A flat ellipse in the xy plane facing +z, radii rx and ry, with its back side too.
    static engine::MeshData ellipse(float rx, float ry, int segments);
    // A ring around the z axis in the xy plane: an elliptic centre line (rx, ry) swept by a
    // circle of `tube` radius.
    static engine::MeshData ring(float rx, float ry, float tube, int segments, int sides);
};

}  // namespace velmora::frontend
