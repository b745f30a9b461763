/*
 * Builds meshes as plain arrays of positions, normals, uvs and indices. The reduced primitives are
 * made on first use and shared from then on, while cone, ellipse and ring return a new mesh on
 * each call. The ellipse and ring walk their angle with one extra step, so the closing points
 * repeat the first ones in place but carry their own uvs, and the index loops never have to wrap.
 */
#include "frontend/gl/Shapes.h"

#include <cmath>
#include <map>

namespace velmora::frontend {

using engine::kPi;
using engine::Mesh;
using engine::MeshData;
using engine::Vec3;

namespace {

using Index = std::uint32_t;

// The index the next pushed vertex will get, so take it before pushing.
Index next(const MeshData& m) { return static_cast<Index>(m.positions.size()); }

MeshData lowDetailOf(engine::PrimitiveType type) {
    switch (type) {
        case engine::PrimitiveType::Sphere:
            return Mesh::sphere(0.5f, 6, 10);
        case engine::PrimitiveType::Capsule:
            return Mesh::capsule(0.5f, 0.5f, 6, 10);
        case engine::PrimitiveType::Cylinder:
            return Mesh::cylinder(0.5f, -1.0f, 1.0f, 10);
        case engine::PrimitiveType::Plane:
            // One quad instead of the 10 x 10 grid: the court's patches are lit by the sun only.
            return Mesh::plane(10.0f, 1);
        default:
            return {};
    }
}

}  // namespace

// The two round kinds get their own coarser mesh; the others fall through to lowDetail(), null
// included. The returned pointers stay good while the program runs, as the meshes are static.
const MeshData* Shapes::crowdDetail(engine::PrimitiveType type) {
    // A spectator is a few dozen pixels tall at most: octagons pass for round there, and
    // the crowd is most of a frame's triangles.
    static const MeshData sphere = Mesh::sphere(0.5f, 4, 8);
    static const MeshData capsule = Mesh::capsule(0.5f, 0.5f, 4, 8);
    if (type == engine::PrimitiveType::Sphere) return &sphere;
    if (type == engine::PrimitiveType::Capsule) return &capsule;
    return lowDetail(type);
}

const MeshData* Shapes::lowDetail(engine::PrimitiveType type) {
    // Filled once by the lambda and const afterwards, so pointers to its meshes can be handed out.
    static const std::map<engine::PrimitiveType, MeshData> shapes = [] {
        std::map<engine::PrimitiveType, MeshData> out;
        for (auto t : {engine::PrimitiveType::Sphere, engine::PrimitiveType::Capsule,
                       engine::PrimitiveType::Cylinder, engine::PrimitiveType::Plane})
            out[t] = lowDetailOf(t);
        return out;
    }();
    // find() rather than an index: a kind with no entry must come back as null, not as an empty
    // mesh.
    const auto it = shapes.find(type);
    return it == shapes.end() ? nullptr : &it->second;
}

MeshData Shapes::cone(float r0, float r1, float y0, float y1, int longitudes, int scallops) {
    MeshData m = Mesh::tube(r0, r1, y0, y1, longitudes);
    if (scallops > 0) {
        // The tube's first ring is its y0 rim; the normals keep the unwaved slope.
        for (int i = 0; i <= longitudes; ++i) {
            const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(longitudes);
            // The radius swings between 0.93 and 1.07 of its length. With 16 longitudes and 4
            // scallops, point 0 is at 1.07, point 2 at 0.93 and point 4 at 1.07 again. It takes at
            // least two longitudes per scallop to show the wave: with equal counts every point
            // would land on a crest.
            const float wave = 1.0f + 0.07f * std::cos(theta * static_cast<float>(scallops));
            Vec3& p = m.positions[static_cast<std::size_t>(i)];
            p.x *= wave;
            p.z *= wave;
        }
    }
    return m;
}

// Each side has its own centre and rim, because a vertex holds one normal and the two sides need
// opposite ones. With 8 segments that makes 20 vertices and 16 triangles.
MeshData Shapes::ellipse(float rx, float ry, int segments) {
    MeshData m;
    for (int side = 0; side < 2; ++side) {
        const Index centre = next(m);
        const Vec3 n{0, 0, side == 0 ? 1.0f : -1.0f};
        m.positions.push_back({0, 0, 0});
        m.normals.push_back(n);
        m.uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            m.positions.push_back({std::cos(a) * rx, std::sin(a) * ry, 0});
            m.normals.push_back(n);
            m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i) {
            // The rim starts right after the centre; a + 1 exists even for the last segment thanks
            // to the repeated point.
            const Index a = centre + 1 + static_cast<Index>(i);
            // The angle turns counter-clockwise seen from +z: cross(p(a), p(a + 1)) is +z.
            if (side == 0)
                m.indices.insert(m.indices.end(), {centre, a, a + 1});
            else
                m.indices.insert(m.indices.end(), {centre, a + 1, a});
        }
    }
    return m;
}

MeshData Shapes::ring(float rx, float ry, float tube, int segments, int sides) {
    MeshData m;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 centre{std::cos(a) * rx, std::sin(a) * ry, 0};
        // An ellipse's normal is not its radius: the radii swap places. For rx = 2 and ry = 1 at
        // 45 degrees the point leans towards x, but the normal is about (0.45, 0.89).
        const Vec3 outward = Vec3{std::cos(a) * ry, std::sin(a) * rx, 0}.normalized();
        for (int j = 0; j <= sides; ++j) {
            const float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
            // b = 0 is the outer side of the ring and a quarter turn faces +z. Both vectors are
            // unit length and at right angles, so n is a unit vector too.
            const Vec3 n = outward * std::cos(b) + Vec3{0, 0, 1} * std::sin(b);
            m.positions.push_back(centre + n * tube);
            m.normals.push_back(n);
            m.uvs.push_back({static_cast<float>(i) / static_cast<float>(segments),
                             static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    // Vertices per cross-section, the repeated one included: with 6 sides a row is 7, so i = 2, j
    // = 3 gives a = 17 and its neighbour along the ring 24.
    const Index row = static_cast<Index>(sides + 1);
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            const Index a = static_cast<Index>(i) * row + static_cast<Index>(j);
            const Index along = a + row;
            // cross(along the centre line, around the tube) points out of the tube.
            m.indices.insert(m.indices.end(), {a, along + 1, a + 1, a, along, along + 1});
        }
    }
    return m;
}

}  // namespace velmora::frontend
