#include "frontend/gl/Shapes.h"

#include <cmath>
#include <map>

namespace velmora::frontend {

using engine::kPi;
using engine::MeshData;
using engine::Vec2;
using engine::Vec3;

namespace {

using Index = std::uint32_t;

Index next(const MeshData& m) { return static_cast<Index>(m.positions.size()); }

// Joins `rings` rings of `lon` + 1 vertices each, starting at `base`, south to north.
// With `poles` the first and last rings are single points repeated.
void joinRings(MeshData& m, Index base, int rings, int lon, bool poles) {
    const Index row = static_cast<Index>(lon + 1);
    for (int r = 0; r + 1 < rings; ++r) {
        const bool south = poles && r == 0;
        const bool north = poles && r + 2 == rings;
        for (int i = 0; i < lon; ++i) {
            const Index a = base + static_cast<Index>(r) * row + static_cast<Index>(i);
            const Index up = a + row;
            // Longitude turns from +z toward +x: cross(east, north) points outwards.
            if (!south) m.indices.insert(m.indices.end(), {a, a + 1, up + 1});
            if (!north) m.indices.insert(m.indices.end(), {a, up + 1, up});
        }
    }
}

void addRound(MeshData& m, float radius, float halfLength, int lat, int lon) {
    const Index base = next(m);
    int rings = 0;
    const float total = 2.0f * (radius + halfLength);
    for (int r = 0; r <= lat; ++r) {
        const float phi = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(lat);
        const bool equator = r * 2 == lat;
        const int copies = equator && halfLength > 0.0f ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            float lift = r * 2 > lat ? halfLength : -halfLength;
            if (copies == 2) lift = c == 0 ? -halfLength : halfLength;
            for (int i = 0; i <= lon; ++i) {
                const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(lon);
                const Vec3 n{std::cos(phi) * std::sin(theta), std::sin(phi),
                             std::cos(phi) * std::cos(theta)};
                const Vec3 p = n * radius + Vec3{0, lift, 0};
                m.positions.push_back(p);
                m.normals.push_back(n);
                m.uvs.push_back({static_cast<float>(i) / static_cast<float>(lon),
                                 (p.y + total * 0.5f) / total});
            }
            ++rings;
        }
    }
    joinRings(m, base, rings, lon, true);
}

void addDisc(MeshData& m, float radius, float y, bool up, int lon) {
    const Index centre = next(m);
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.positions.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f, 0.5f});
    for (int i = 0; i <= lon; ++i) {
        const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(lon);
        m.positions.push_back({std::sin(theta) * radius, y, std::cos(theta) * radius});
        m.normals.push_back(n);
        m.uvs.push_back({0.5f + 0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta)});
    }
    for (int i = 0; i < lon; ++i) {
        const Index a = centre + 1 + static_cast<Index>(i);
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

MeshData lowDetailOf(engine::PrimitiveType type) {
    switch (type) {
        case engine::PrimitiveType::Sphere:
            return Shapes::sphere(0.5f, 6, 10);
        case engine::PrimitiveType::Capsule:
            return Shapes::capsule(0.5f, 0.5f, 6, 10);
        case engine::PrimitiveType::Cylinder:
            return Shapes::cylinder(0.5f, -1.0f, 1.0f, 10);
        case engine::PrimitiveType::Plane: {
            // One quad instead of the 10 x 10 grid: the court's patches are lit by the sun only.
            MeshData m;
            m.positions = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
            m.normals.assign(4, {0, 1, 0});
            m.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            m.indices = {0, 3, 1, 0, 2, 3};
            return m;
        }
        default:
            return {};
    }
}

}  // namespace

const MeshData* Shapes::lowDetail(engine::PrimitiveType type) {
    static const std::map<engine::PrimitiveType, MeshData> shapes = [] {
        std::map<engine::PrimitiveType, MeshData> out;
        for (auto t : {engine::PrimitiveType::Sphere, engine::PrimitiveType::Capsule,
                       engine::PrimitiveType::Cylinder, engine::PrimitiveType::Plane})
            out[t] = lowDetailOf(t);
        return out;
    }();
    const auto it = shapes.find(type);
    return it == shapes.end() ? nullptr : &it->second;
}

MeshData Shapes::sphere(float radius, int latitudes, int longitudes) {
    MeshData m;
    addRound(m, radius, 0.0f, latitudes, longitudes);
    return m;
}

MeshData Shapes::capsule(float radius, float halfLength, int latitudes, int longitudes) {
    MeshData m;
    addRound(m, radius, halfLength, latitudes + (latitudes % 2), longitudes);
    return m;
}

MeshData Shapes::cone(float r0, float r1, float y0, float y1, int longitudes, int scallops) {
    MeshData m;
    const float slope = (r0 - r1) / std::max(1e-4f, y1 - y0);
    for (int ring = 0; ring < 2; ++ring) {
        const float y = ring == 0 ? y0 : y1;
        for (int i = 0; i <= longitudes; ++i) {
            const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(longitudes);
            float r = ring == 0 ? r0 : r1;
            if (ring == 0 && scallops > 0)
                r *= 1.0f + 0.07f * std::cos(theta * static_cast<float>(scallops));
            const Vec3 radial{std::sin(theta), 0.0f, std::cos(theta)};
            m.positions.push_back(radial * r + Vec3{0, y, 0});
            m.normals.push_back((radial + Vec3{0, slope, 0}).normalized());
            m.uvs.push_back(
                {static_cast<float>(i) / static_cast<float>(longitudes), static_cast<float>(ring)});
        }
    }
    joinRings(m, 0, 2, longitudes, false);
    return m;
}

MeshData Shapes::cylinder(float radius, float y0, float y1, int longitudes) {
    MeshData m = cone(radius, radius, y0, y1, longitudes, 0);
    addDisc(m, radius, y1, true, longitudes);
    addDisc(m, radius, y0, false, longitudes);
    return m;
}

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
        const Vec3 outward = Vec3{std::cos(a) * ry, std::sin(a) * rx, 0}.normalized();
        for (int j = 0; j <= sides; ++j) {
            const float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
            const Vec3 n = outward * std::cos(b) + Vec3{0, 0, 1} * std::sin(b);
            m.positions.push_back(centre + n * tube);
            m.normals.push_back(n);
            m.uvs.push_back({static_cast<float>(i) / static_cast<float>(segments),
                             static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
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
