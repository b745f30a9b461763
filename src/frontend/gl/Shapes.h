#pragma once
// Geometry the renderer makes itself: lighter versions of the engine's primitive shapes
// for small, far objects (spectators, posts), the racket's frame and strings and the
// shuttle's skirt. Round parts of the strikers' figures come straight from the engine's
// builders (engine::Mesh::sphere, capsule, ...). Every triangle (a, b, c) has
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
    // Lighter still, for the spectators in the stands.
    static const engine::MeshData* crowdDetail(engine::PrimitiveType type);

    // engine::Mesh::tube (open, along y from y0 at radius r0 to y1 at r1) with its rim at
    // y0 waved `scallops` times (the feathers' edge); 0 leaves it round.
    static engine::MeshData cone(float r0, float r1, float y0, float y1, int longitudes,
                                 int scallops);
    // A flat ellipse in the xy plane facing +z, radii rx and ry, with its back side too.
    static engine::MeshData ellipse(float rx, float ry, int segments);
    // A ring around the z axis in the xy plane: an elliptic centre line (rx, ry) swept by a
    // circle of `tube` radius.
    static engine::MeshData ring(float rx, float ry, float tube, int segments, int sides);
};

}  // namespace velmora::frontend
