// The renderer's own geometry: every shape it makes faces outwards as the engine's meshes
// do (the renderer culls by that), the lighter primitives keep their engine sizes, placed
// meshes keep outward faces and normals under mirroring scales, and strips for trails and
// lines face the eye with one quad per segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/gl/GeometryBuilder.h"
#include "frontend/gl/RibbonBuilder.h"
#include "frontend/gl/Shapes.h"
#include "platform/render/Mesh.h"

namespace {

using velmora::engine::MeshData;
using velmora::engine::PrimitiveType;
using velmora::engine::Vec3;
namespace fe = velmora::frontend;

// Triangles whose winding disagrees with their vertices' normals.
int inwardTriangles(const MeshData& m) {
    // Counts rather than stops at the first one, so a failing test shows how much of the mesh is
    // turned. An incomplete triple at the end of the indices is ignored.
    int bad = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        // The order of the two edges fixes which winding counts as outward: corners (0,0,0),
        // (1,0,0), (0,1,0) give a face along +z, so their normals must point to +z as well.
        const Vec3 face = cross(b - a, c - a);
        // The length is twice the triangle's area. A collapsed triangle has no direction, and its
        // dot product near zero would be counted as bad below.
        if (face.length() < 1e-9f) continue;  // a pole's sliver
        // The sum is left unscaled because only the sign of the dot product is used.
        const Vec3 n =
            m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        if (dot(face, n) <= 0.0f) ++bad;
    }
    return bad;
}

// Starts inside out, so the first vertex replaces both corners; a mesh without vertices leaves lo
// above hi.
struct Bounds {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};
Bounds boundsOf(const MeshData& m) {
    Bounds b;
    for (const Vec3& p : m.positions) {
        b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
        b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
    }
    return b;
}

TEST(FrontendShapes, EveryShapeFacesOutwards) {
    const struct {
        const char* name;
        MeshData mesh;
    } cases[] = {
        {"cone narrowing upwards", fe::Shapes::cone(0.5f, 0.16f, -1.0f, 1.0f, 18, 9)},
        {"cone widening upwards", fe::Shapes::cone(0.1f, 0.3f, 0.0f, 0.5f, 12, 5)},
        {"ellipse, both sides", fe::Shapes::ellipse(0.11f, 0.14f, 18)},
        {"ring", fe::Shapes::ring(0.11f, 0.14f, 0.008f, 20, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty mesh has no inward triangles and would pass the winding check without showing
        // anything.
        ASSERT_FALSE(c.mesh.indices.empty());
        // Normals and texture coordinates run parallel to the positions: one index picks all
        // three, and inwardTriangles reads normals by position index.
        EXPECT_EQ(c.mesh.normals.size(), c.mesh.positions.size());
        EXPECT_EQ(c.mesh.uvs.size(), c.mesh.positions.size());
        EXPECT_EQ(inwardTriangles(c.mesh), 0);
    }
}

TEST(FrontendShapes, AScallopedConeIsTheEngineTubeWithItsBackRimWaved) {
    const MeshData tube = velmora::engine::Mesh::tube(0.5f, 0.16f, -1.0f, 1.0f, 18);
    const MeshData cone = fe::Shapes::cone(0.5f, 0.16f, -1.0f, 1.0f, 18, 9);
    // Has to stop the test on failure, since the loop below reads both meshes with the same index.
    ASSERT_EQ(cone.positions.size(), tube.positions.size());
    EXPECT_EQ(cone.indices, tube.indices);
    // Relies on the vertex order: the first half is the back rim, the second half the narrow end.
    const std::size_t ring = cone.positions.size() / 2;
    float least = 1e9f, most = 0.0f;
    for (std::size_t i = 0; i < cone.positions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cone.normals[i], tube.normals[i]);
        EXPECT_FLOAT_EQ(cone.positions[i].y, tube.positions[i].y);
        // Distance from the y axis, which the tube runs along; the wave changes this and leaves
        // the height alone.
        const float r = std::hypot(cone.positions[i].x, cone.positions[i].z);
        if (i >= ring) {
            EXPECT_EQ(cone.positions[i], tube.positions[i]) << "the narrow end stays round";
        } else {
            least = std::min(least, r);
            most = std::max(most, r);
        }
    }
    // The rim swings 7% either way about its radius of 0.5, from 0.465 to 0.535.
    EXPECT_NEAR(least, 0.5f * 0.93f, 2e-3f);
    EXPECT_NEAR(most, 0.5f * 1.07f, 2e-3f);
    // With 0 as the last argument there is no wave, and the positions equal the engine's tube
    // exactly.
    EXPECT_EQ(fe::Shapes::cone(0.5f, 0.16f, -1.0f, 1.0f, 18, 0).positions, tube.positions);
}

TEST(FrontendShapes, LighterPrimitivesKeepTheEngineSizesWithFewerTriangles) {
    for (const PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule,
                                     PrimitiveType::Cylinder, PrimitiveType::Plane}) {
        SCOPED_TRACE(velmora::engine::primitiveName(type));
        const MeshData* low = fe::Shapes::lowDetail(type);
        const MeshData* crowd = fe::Shapes::crowdDetail(type);
        ASSERT_NE(low, nullptr);
        ASSERT_NE(crowd, nullptr);
        const MeshData& full = velmora::engine::Mesh::primitive(type)->data();
        EXPECT_LT(low->indices.size(), full.indices.size());
        // Only the round shapes must get lighter again from low to crowd detail; for the cylinder
        // and the plane it is enough that low detail is below the engine's count.
        const bool round = type == PrimitiveType::Sphere || type == PrimitiveType::Capsule;
        if (round) {
            EXPECT_LT(crowd->indices.size(), low->indices.size());
        }
        for (const MeshData* m : {low, crowd}) {
            EXPECT_EQ(inwardTriangles(*m), 0);
            const Bounds a = boundsOf(*m), b = boundsOf(full);
            EXPECT_NEAR(a.lo.y, b.lo.y, 1e-4f);
            EXPECT_NEAR(a.hi.y, b.hi.y, 1e-4f);
            // Round shapes with fewer sides reach a little less far between their corners.
            EXPECT_NEAR(a.hi.x, b.hi.x, 0.03f);
            EXPECT_NEAR(a.lo.z, b.lo.z, 0.03f);
        }
    }
    // Null means there is no lighter mesh for this type, so a caller must check the pointer before
    // using it.
    EXPECT_EQ(fe::Shapes::lowDetail(PrimitiveType::Cube), nullptr);
    EXPECT_EQ(fe::Shapes::crowdDetail(PrimitiveType::Cube), nullptr);
}

// One mirrored axis reverses the winding, so the builder must turn the triangles back. Two
// mirrored axes cancel out: -1 * -2 * 1 = 2 is positive, and the order must then stay as it was. A
// builder that looked for any negative scale would fail the last case.
TEST(FrontendGeometry, PlacedMeshesKeepOutwardFacesUnderAnyScale) {
    const MeshData& cube = velmora::engine::Mesh::primitive(PrimitiveType::Cube)->data();
    const struct {
        const char* name;
        Vec3 scale;
    } cases[] = {{"uniform", {2, 2, 2}},
                 {"flattened", {3, 0.1f, 1}},
                 {"mirrored x", {-1, 1, 1}},
                 {"mirrored twice", {-1, -2, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fe::GeometryBuilder b;
        b.append(cube,
                 fe::Mat4::trs({1, 2, 3}, velmora::engine::Quat::angleAxis(30, {0, 1, 0}), c.scale),
                 {});
        // The builder's interleaved vertices are unpacked into a MeshData so that inwardTriangles
        // can judge them like any other mesh.
        MeshData placed;
        for (const auto& v : b.vertices()) {
            placed.positions.push_back({v.px, v.py, v.pz});
            placed.normals.push_back({v.nx, v.ny, v.nz});
            placed.uvs.push_back({v.u, v.v});
        }
        placed.indices = b.indices();
        EXPECT_EQ(inwardTriangles(placed), 0);
        // Normals point away from the cube's centre.
        for (std::size_t i = 0; i < placed.positions.size(); ++i)
            EXPECT_GT(dot(placed.normals[i], placed.positions[i] - Vec3{1, 2, 3}), 0.0f);
    }
}

TEST(FrontendGeometry, DoubleSidedShapesGetBackFacesWithTurnedNormals) {
    const MeshData cone = fe::Shapes::cone(0.5f, 0.16f, -1.0f, 1.0f, 12, 0);
    fe::GeometryBuilder b;
    b.append(cone, fe::Mat4::identity(), {}, true);
    // Back faces need vertices of their own, because one vertex cannot carry two opposite normals.
    EXPECT_EQ(b.vertices().size(), cone.positions.size() * 2);
    EXPECT_EQ(b.indices().size(), cone.indices.size() * 2);
    const auto& front = b.vertices()[0];
    // The turned copies follow the whole front set in the same order, so the twin of vertex i is
    // at i plus the mesh's vertex count.
    const auto& back = b.vertices()[cone.positions.size()];
    EXPECT_FLOAT_EQ(front.nx, -back.nx);
    EXPECT_FLOAT_EQ(front.ny, -back.ny);
}

TEST(FrontendRibbons, AStripFacesTheEyeWithOneQuadPerSegment) {
    fe::RibbonBuilder ribbons;
    // The strip runs along x and the eye looks along z, which leaves y as the direction of its
    // width.
    const Vec3 eye{0, 0, -10};
    std::vector<fe::RibbonBuilder::Point> points;
    // Five points one unit apart, each 0.2 wide, with alpha falling from 1 through 0.75, 0.5 and
    // 0.25 to 0.
    for (int i = 0; i < 5; ++i)
        points.push_back(
            {{static_cast<float>(i), 0, 0}, 0.2f, {1, 0, 0, 1.0f - 0.25f * static_cast<float>(i)}});
    ribbons.addStrip(points, eye);
    const auto& g = ribbons.geometry();
    // Two vertices per point, shared by neighbouring segments: 5 points give 10 vertices, and 4
    // segments of two triangles give 24 indices. The loop below reads up to vertex 9, so a wrong
    // count must end the test.
    ASSERT_EQ(g.vertices().size(), 10u);
    EXPECT_EQ(g.indices().size(), 4u * 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        // Vertices 2i and 2i + 1 are the two edges of the strip at point i.
        const auto& a = g.vertices()[i * 2];
        const auto& c = g.vertices()[i * 2 + 1];
        // Across the strip, at right angles to both the strip and the view: along y here.
        EXPECT_NEAR(a.px, c.px, 1e-5f);
        EXPECT_NEAR(a.pz, c.pz, 1e-5f);
        // The point's width is the full distance from edge to edge, not a half-width; the absolute
        // value leaves open which edge comes first.
        EXPECT_NEAR(std::abs(a.py - c.py), 0.2f, 1e-5f);
        // Passing the expected alpha through the builder's own conversion makes the rounding to a
        // byte agree exactly.
        EXPECT_EQ(a.a, fe::GeometryBuilder::toByte(1.0f - 0.25f * static_cast<float>(i)));
        EXPECT_EQ(a.flags, fe::LitVertex::kUnlit);
    }
    // Without this the first strip's vertices would remain and the emptiness check could not pass.
    ribbons.clear();
    ribbons.addStrip({points[0]}, eye);  // one point: nothing to draw
    EXPECT_TRUE(ribbons.geometry().empty());
}

}  // namespace
