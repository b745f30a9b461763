// Built-in shapes: sizes, valid indices, unit normals and outward-facing triangles (the
// front ends cull faces by that winding), and the checks on game-made meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "platform/Log.h"
#include "platform/render/Mesh.h"

namespace velmora::engine {
namespace {

TEST(RenderMesh, PrimitivesHaveTheirSizeAndFaceOutward) {
    struct Case {
        PrimitiveType type;
        Vec3 min, max;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        const auto mesh = Mesh::primitive(c.type);
        ASSERT_NE(mesh, nullptr);
        SCOPED_TRACE(mesh->name());
        EXPECT_EQ(mesh, Mesh::primitive(c.type)) << "one shared mesh per kind";
        EXPECT_EQ(mesh->primitiveType(), c.type);
        const MeshData& d = mesh->data();
        ASSERT_EQ(d.normals.size(), d.positions.size());
        ASSERT_EQ(d.uvs.size(), d.positions.size());
        ASSERT_GT(d.indices.size(), 0u);
        ASSERT_EQ(d.indices.size() % 3, 0u);

        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (std::size_t i = 0; i < d.positions.size(); ++i) {
            const Vec3 p = d.positions[i];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            EXPECT_NEAR(d.normals[i].length(), 1.0f, 1e-4f);
            // The closed shapes are convex around the origin: normals point away from it.
            const bool closed = c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad;
            if (closed) {
                EXPECT_GT(dot(d.normals[i], p), 0.0f);
            }
        }
        for (float v : {lo.x - c.min.x, lo.y - c.min.y, lo.z - c.min.z, hi.x - c.max.x,
                        hi.y - c.max.y, hi.z - c.max.z})
            EXPECT_NEAR(v, 0.0f, 1e-4f);

        int inward = 0, degenerate = 0;
        for (std::size_t t = 0; t < d.indices.size(); t += 3) {
            const auto a = d.indices[t], b = d.indices[t + 1], cc = d.indices[t + 2];
            ASSERT_LT(std::max({a, b, cc}), d.positions.size());
            const Vec3 n = cross(d.positions[b] - d.positions[a], d.positions[cc] - d.positions[a]);
            if (n.length() < 1e-7f) ++degenerate;
            if (dot(n, d.normals[a] + d.normals[b] + d.normals[cc]) <= 0.0f) ++inward;
        }
        EXPECT_EQ(degenerate, 0);
        EXPECT_EQ(inward, 0);
    }
    EXPECT_EQ(Mesh::primitive(PrimitiveType::Plane)->data().normals.front(), Vec3::up());
    EXPECT_EQ(Mesh::primitive(PrimitiveType::Quad)->data().normals.front(), (Vec3{0, 0, -1}));
}

TEST(RenderMesh, BuildersAtAnyDetailKeepTheirSizeAndFaceOutward) {
    // Longitudes are multiples of 4, so the sides reach their full radius on x and z.
    struct Case {
        const char* name;
        MeshData mesh;
        Vec3 min, max;
    };
    const Case cases[] = {
        {"sphere", Mesh::sphere(0.3f, 8, 12), {-0.3f, -0.3f, -0.3f}, {0.3f, 0.3f, 0.3f}},
        {"capsule", Mesh::capsule(0.2f, 0.4f, 6, 12), {-0.2f, -0.6f, -0.2f}, {0.2f, 0.6f, 0.2f}},
        {"capsule, odd latitudes",
         Mesh::capsule(0.2f, 0.4f, 5, 12),
         {-0.2f, -0.6f, -0.2f},
         {0.2f, 0.6f, 0.2f}},
        {"tube narrowing upwards",
         Mesh::tube(0.5f, 0.16f, -1, 1, 16),
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f}},
        {"tube widening upwards",
         Mesh::tube(0.1f, 0.3f, 0, 0.5f, 12),
         {-0.3f, 0, -0.3f},
         {0.3f, 0.5f, 0.3f}},
        {"cylinder", Mesh::cylinder(0.25f, 0, 2, 12), {-0.25f, 0, -0.25f}, {0.25f, 2, 0.25f}},
        {"plane, one cell", Mesh::plane(4, 1), {-2, 0, -2}, {2, 0, 2}},
        {"plane, cut", Mesh::plane(4, {0, 0.5f, 1}, {0, 0.1f, 1}), {-2, 0, -2}, {2, 0, 2}},
        {"box, cut",
         Mesh::box({0, 0.3f, 1}, {0, 1}, {0, 0.25f, 0.5f, 1}),
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData& d = c.mesh;
        ASSERT_EQ(d.normals.size(), d.positions.size());
        ASSERT_EQ(d.uvs.size(), d.positions.size());
        ASSERT_GT(d.indices.size(), 0u);
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (std::size_t i = 0; i < d.positions.size(); ++i) {
            const Vec3 p = d.positions[i];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            EXPECT_NEAR(d.normals[i].length(), 1.0f, 1e-4f);
        }
        for (float v : {lo.x - c.min.x, lo.y - c.min.y, lo.z - c.min.z, hi.x - c.max.x,
                        hi.y - c.max.y, hi.z - c.max.z})
            EXPECT_NEAR(v, 0.0f, 1e-4f);
        int inward = 0;
        for (std::size_t t = 0; t + 2 < d.indices.size(); t += 3) {
            const auto a = d.indices[t], b = d.indices[t + 1], cc = d.indices[t + 2];
            ASSERT_LT(std::max({a, b, cc}), d.positions.size());
            const Vec3 n = cross(d.positions[b] - d.positions[a], d.positions[cc] - d.positions[a]);
            if (dot(n, d.normals[a] + d.normals[b] + d.normals[cc]) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }

    // A capsule's caps meet on the equator: odd latitudes are rounded up.
    EXPECT_EQ(Mesh::capsule(0.2f, 0.4f, 5, 10).positions,
              Mesh::capsule(0.2f, 0.4f, 6, 10).positions);
    // A cone's normals lean by its slope: up where it narrows upwards, down where it widens.
    EXPECT_GT(Mesh::tube(0.5f, 0.16f, -1, 1, 18).normals.front().y, 0.1f);
    EXPECT_LT(Mesh::tube(0.1f, 0.3f, 0, 0.5f, 12).normals.front().y, -0.1f);
    EXPECT_NEAR(Mesh::cylinder(0.25f, 0, 2, 12).normals.front().y, 0.0f, 1e-6f);
}

TEST(RenderMesh, ACutBoxsFacesShareEveryPointOfTheirEdges) {
    // Cut on every axis: a point on an edge of the box belongs to both faces meeting there
    // (a corner to all three), at exactly the same place, so no seam can open.
    const MeshData d = Mesh::box({0, 0.3f, 0.7f, 1}, {0, 0.5f, 1}, {0, 0.25f, 1});
    EXPECT_EQ(d.indices.size(), 6u * 2u * (3 * 2 + 2 * 2 + 3 * 2));
    std::map<std::tuple<float, float, float>, int> seen;
    for (const Vec3& p : d.positions) ++seen[{p.x, p.y, p.z}];
    int edgePoints = 0;
    for (const auto& [p, count] : seen) {
        const auto [x, y, z] = p;
        const int onSides = (std::abs(x) == 0.5f) + (std::abs(y) == 0.5f) + (std::abs(z) == 0.5f);
        if (onSides < 2) continue;
        EXPECT_EQ(count, onSides) << x << " " << y << " " << z;
        ++edgePoints;
    }
    // 8 corners, and per axis 4 edges times the inner cuts (2 on x, 1 on y, 1 on z).
    EXPECT_EQ(edgePoints, 8 + 4 * (2 + 1 + 1));
    // Uncut, it is the engine's cube, vertex for vertex (the renderer swaps one for the other).
    const MeshData cube = Mesh::box({0, 1}, {0, 1}, {0, 1});
    const MeshData& engineCube = Mesh::primitive(PrimitiveType::Cube)->data();
    EXPECT_EQ(cube.positions, engineCube.positions);
    EXPECT_EQ(cube.normals, engineCube.normals);
    EXPECT_EQ(cube.uvs, engineCube.uvs);
    EXPECT_EQ(cube.indices, engineCube.indices);
}

TEST(RenderMesh, GeneratedMeshDropsBadTrianglesAndFillsMissingAttributes) {
    LogSink sink;
    ScopedLogSink scoped(sink);
    MeshData d;
    d.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    d.indices = {0, 1, 2, 0, 2, 7};
    const auto mesh = Mesh::generated("tri", d);
    EXPECT_FALSE(mesh->primitiveType().has_value());
    EXPECT_EQ(mesh->triangleCount(), 1u);
    EXPECT_EQ(mesh->data().normals.size(), 3u);
    EXPECT_EQ(mesh->data().uvs.size(), 3u);
    EXPECT_TRUE(sink.contains("bad indices"));
}

}  // namespace
}  // namespace velmora::engine
