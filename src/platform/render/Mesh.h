#pragma once
// Geometry a mesh renderer draws: one of the built-in primitive shapes or a mesh the game
// generated (positions, normals, texture coordinates, triangle indices). Meshes are
// immutable and shared by pointer; each primitive kind exists once per process.
//
// Primitive sizes (local units, centred on the origin): Cube 1 x 1 x 1; Sphere diameter 1;
// Cylinder and Capsule radius 0.5, height 2 along y; Plane 10 x 10 in the xz plane facing
// +y; Quad 1 x 1 in the xy plane facing -z (towards a camera that looks along +z at it).
// Every triangle (a, b, c) satisfies dot(cross(b - a, c - a), outward normal) > 0: the
// front end picks its face culling from that.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace velmora::engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // one per position (unit length)
    std::vector<Vec2> uvs;               // one per position
    std::vector<std::uint32_t> indices;  // three per triangle
};

class Mesh {
public:
    // The shared mesh of a primitive kind.
    static std::shared_ptr<const Mesh> primitive(PrimitiveType type);
    // A mesh from game-made geometry. Missing normals or uvs read as zeros (a wrong count
    // is logged and replaced the same way); a triangle with an index past the last
    // position is dropped and logged.
    static std::shared_ptr<const Mesh> generated(std::string name, MeshData data);

    const std::string& name() const { return name_; }
    // The primitive kind, or none for a generated mesh.
    std::optional<PrimitiveType> primitiveType() const { return primitive_; }
    const MeshData& data() const { return data_; }
    std::size_t triangleCount() const { return data_.indices.size() / 3; }

    // The geometry of a primitive kind, built afresh (primitive() keeps one copy).
    static MeshData buildPrimitive(PrimitiveType type);

    // Primitive shapes at any size and detail, centred on the origin; the kinds above are
    // these at the engine's detail. A front end builds its lighter stand-ins and the parts
    // of its own models from them, with at least 3 longitudes and 2 latitudes.
    //
    // A sphere of `radius`, `latitudes` bands from pole to pole, `longitudes` around.
    static MeshData sphere(float radius, int latitudes, int longitudes);
    // A capsule along y: a tube of `radius` from -halfLength to +halfLength capped by half
    // spheres, 2 * (halfLength + radius) long in all. An odd `latitudes` is rounded up, so
    // both caps end on the equator.
    static MeshData capsule(float radius, float halfLength, int latitudes, int longitudes);
    // An open tube along y from y0 (radius r0) to y1 (radius r1): a cone's side when the
    // radii differ. Normals stand square to the side.
    static MeshData tube(float r0, float r1, float y0, float y1, int longitudes);
    // A closed cylinder along y from y0 to y1, both ends capped.
    static MeshData cylinder(float radius, float y0, float y1, int longitudes);
    // A square `size` a side in the xz plane facing +y, `cells` x `cells` quads.
    static MeshData plane(float size, int cells);
    // The unit cube with its faces cut along x at the fractions `cutsX` of its edge (rising
    // from 0 to 1), and so on. Faces that meet cut their shared edge at the very same
    // points, so no seam opens between them. Each cut face is a grid of quads.
    static MeshData box(const std::vector<float>& cutsX, const std::vector<float>& cutsY,
                        const std::vector<float>& cutsZ);
    // The square of `plane` cut the same way along x and z.
    static MeshData plane(float size, const std::vector<float>& cutsX,
                          const std::vector<float>& cutsZ);

    Mesh(std::string name, std::optional<PrimitiveType> primitive, MeshData data);

private:
    std::string name_;
    std::optional<PrimitiveType> primitive_;
    MeshData data_;
};

// "Cube", "Sphere", ...
const char* primitiveName(PrimitiveType type);

}  // namespace velmora::engine
