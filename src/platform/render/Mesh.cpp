#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Log.h"

namespace velmora::engine {

namespace {

using Index = std::uint32_t;

Index nextIndex(const MeshData& m) { return static_cast<Index>(m.positions.size()); }

// Quads over a grid of (nu + 1) x (nv + 1) vertices from `base`, laid row by row.
void joinGrid(MeshData& m, Index base, std::size_t nu, std::size_t nv) {
    const Index row = static_cast<Index>(nu + 1);
    for (std::size_t j = 0; j < nv; ++j) {
        for (std::size_t i = 0; i < nu; ++i) {
            const Index a = base + static_cast<Index>(j) * row + static_cast<Index>(i);
            m.indices.insert(m.indices.end(), {a, a + row + 1, a + 1, a, a + row, a + row + 1});
        }
    }
}

// A flat grid from `origin` spanning `u` (texture u, the viewer's right) and `v` (texture
// v, the viewer's up) with nu x nv cells. Seen from outside, right and up span the face
// and the outward normal is cross(v, u) (forward is +z with right +x and up +y).
void addGrid(MeshData& m, Vec3 origin, Vec3 u, Vec3 v, int nu, int nv) {
    const Vec3 normal = cross(v, u).normalized();
    const Index base = nextIndex(m);
    for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) {
            const float fu = static_cast<float>(i) / static_cast<float>(nu);
            const float fv = static_cast<float>(j) / static_cast<float>(nv);
            m.positions.push_back(origin + u * fu + v * fv);
            m.normals.push_back(normal);
            m.uvs.push_back({fu, fv});
        }
    }
    joinGrid(m, base, static_cast<std::size_t>(nu), static_cast<std::size_t>(nv));
}

// Rings of vertices from the south pole (ring 0) to the north pole, `lon` + 1 per ring
// (the seam is doubled for the uvs); joins consecutive rings with quads. With `poles` the
// first and last rings are single points, so the quads touching them are one triangle.
void joinRings(MeshData& m, Index base, int rings, int lon, bool poles) {
    const Index row = static_cast<Index>(lon + 1);
    for (int r = 0; r + 1 < rings; ++r) {
        const bool southPole = poles && r == 0;
        const bool northPole = poles && r + 2 == rings;
        for (int i = 0; i < lon; ++i) {
            const Index a = base + static_cast<Index>(r) * row + static_cast<Index>(i);
            const Index up = a + row;
            // Longitude grows eastward (from +z towards +x): cross(east, north) points out.
            if (!southPole) m.indices.insert(m.indices.end(), {a, a + 1, up + 1});
            if (!northPole) m.indices.insert(m.indices.end(), {a, up + 1, up});
        }
    }
}

// A sphere of `radius` whose northern half is lifted by `lift` and southern half lowered
// by it (lift 0: a sphere; lift > 0: a capsule's two caps, the side joins the equators).
void addRoundBody(MeshData& m, float radius, float lift, int lat, int lon) {
    const Index base = nextIndex(m);
    // With a lift the equator appears twice: once for each cap.
    std::vector<std::pair<float, float>> rings;  // (latitude angle, y offset)
    for (int r = 0; r <= lat; ++r) {
        const float phi = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(lat);
        const bool north = r * 2 > lat;
        const bool equator = r * 2 == lat;
        if (equator && lift > 0.0f) {
            rings.push_back({phi, -lift});
            rings.push_back({phi, lift});
        } else {
            rings.push_back({phi, north ? lift : -lift});
        }
    }
    const float totalHeight = 2.0f * (radius + lift);
    for (const auto& [phi, dy] : rings) {
        for (int i = 0; i <= lon; ++i) {
            const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(lon);
            const Vec3 n{std::cos(phi) * std::sin(theta), std::sin(phi),
                         std::cos(phi) * std::cos(theta)};
            const Vec3 p = n * radius + Vec3{0, dy, 0};
            m.positions.push_back(p);
            m.normals.push_back(n);
            m.uvs.push_back({static_cast<float>(i) / static_cast<float>(lon),
                             (p.y + radius + lift) / totalHeight});
        }
    }
    joinRings(m, base, static_cast<int>(rings.size()), lon, true);
}

// An open tube from y0 (radius r0) to y1 (radius r1). Its normals lean by the side's
// slope, so a cone is lit as a cone.
void addTube(MeshData& m, float r0, float r1, float y0, float y1, int lon) {
    const Index base = nextIndex(m);
    const float slope = (r0 - r1) / std::max(1e-4f, y1 - y0);
    for (int ring = 0; ring < 2; ++ring) {
        const float y = ring == 0 ? y0 : y1;
        const float r = ring == 0 ? r0 : r1;
        for (int i = 0; i <= lon; ++i) {
            const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(lon);
            const Vec3 radial{std::sin(theta), 0.0f, std::cos(theta)};
            m.positions.push_back(radial * r + Vec3{0, y, 0});
            m.normals.push_back((radial + Vec3{0, slope, 0}).normalized());
            m.uvs.push_back(
                {static_cast<float>(i) / static_cast<float>(lon), static_cast<float>(ring)});
        }
    }
    joinRings(m, base, 2, lon, false);
}

// A flat disc at height y facing up (+y) or down.
void addDisc(MeshData& m, float radius, float y, bool up, int lon) {
    const Index centre = nextIndex(m);
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.positions.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f, 0.5f});
    for (int i = 0; i <= lon; ++i) {
        const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(lon);
        const float s = std::sin(theta), c = std::cos(theta);
        m.positions.push_back({s * radius, y, c * radius});
        m.normals.push_back(n);
        m.uvs.push_back({0.5f + 0.5f * s, 0.5f + 0.5f * c});
    }
    for (int i = 0; i < lon; ++i) {
        const Index a = centre + 1 + static_cast<Index>(i);
        // Theta turns from +z towards +x: cross(p(theta), p(theta + d)) points up.
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

constexpr int kLongitudes = 24;
constexpr int kLatitudes = 16;

}  // namespace

const char* primitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "?";
}

Mesh::Mesh(std::string name, std::optional<PrimitiveType> primitive, MeshData data)
    : name_(std::move(name)), primitive_(primitive), data_(std::move(data)) {}

MeshData Mesh::buildPrimitive(PrimitiveType type) {
    MeshData m;
    switch (type) {
        case PrimitiveType::Cube: {
            const float h = 0.5f;
            // Each face: its bottom-left corner, right and up edges as seen from outside.
            const std::array<std::array<Vec3, 3>, 6> faces{{
                {{{h, -h, -h}, {0, 0, 1}, {0, 1, 0}}},   // +x
                {{{-h, -h, h}, {0, 0, -1}, {0, 1, 0}}},  // -x
                {{{-h, h, -h}, {1, 0, 0}, {0, 0, 1}}},   // +y
                {{{-h, -h, h}, {1, 0, 0}, {0, 0, -1}}},  // -y
                {{{h, -h, h}, {-1, 0, 0}, {0, 1, 0}}},   // +z
                {{{-h, -h, -h}, {1, 0, 0}, {0, 1, 0}}},  // -z
            }};
            for (const auto& f : faces) addGrid(m, f[0], f[1], f[2], 1, 1);
            break;
        }
        case PrimitiveType::Sphere:
            return sphere(0.5f, kLatitudes, kLongitudes);
        case PrimitiveType::Cylinder:
            return cylinder(0.5f, -1.0f, 1.0f, kLongitudes);
        case PrimitiveType::Capsule:
            return capsule(0.5f, 0.5f, kLatitudes, kLongitudes);
        case PrimitiveType::Plane:
            return plane(10.0f, 10);
        case PrimitiveType::Quad:
            addGrid(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1);
            break;
    }
    return m;
}

MeshData Mesh::sphere(float radius, int latitudes, int longitudes) {
    MeshData m;
    addRoundBody(m, radius, 0.0f, latitudes, longitudes);
    return m;
}

MeshData Mesh::capsule(float radius, float halfLength, int latitudes, int longitudes) {
    MeshData m;
    addRoundBody(m, radius, halfLength, latitudes + latitudes % 2, longitudes);
    return m;
}

MeshData Mesh::tube(float r0, float r1, float y0, float y1, int longitudes) {
    MeshData m;
    addTube(m, r0, r1, y0, y1, longitudes);
    return m;
}

MeshData Mesh::cylinder(float radius, float y0, float y1, int longitudes) {
    MeshData m;
    addTube(m, radius, radius, y0, y1, longitudes);
    addDisc(m, radius, y1, true, longitudes);
    addDisc(m, radius, y0, false, longitudes);
    return m;
}

MeshData Mesh::plane(float size, int cells) {
    MeshData m;
    const float h = size * 0.5f;
    addGrid(m, {-h, 0, -h}, {size, 0, 0}, {0, 0, size}, cells, cells);
    return m;
}

namespace {

// A face of a box cut at `cuts` (local coordinates per axis, rising): the face lies at
// `side` (-1 or +1) on axis `fixed`; right and up run along axes `right` and `up`, the
// way `rightSign` and `upSign` say, as seen from outside.
void addCutFace(MeshData& m, const std::vector<float> (&cuts)[3], int fixed, float side, int right,
                float rightSign, int up, float upSign) {
    const std::vector<float>& cu = cuts[right];
    const std::vector<float>& cv = cuts[up];
    const std::size_t nu = cu.size() - 1, nv = cv.size() - 1;
    Vec3 normal{};
    (fixed == 0 ? normal.x : fixed == 1 ? normal.y : normal.z) = side;
    const float fixedAt = side * 0.5f * (cuts[fixed].back() - cuts[fixed].front()) +
                          0.5f * (cuts[fixed].back() + cuts[fixed].front());
    const float spanU = cu.back() - cu.front(), spanV = cv.back() - cv.front();
    const Index base = nextIndex(m);
    for (std::size_t j = 0; j <= nv; ++j) {
        for (std::size_t i = 0; i <= nu; ++i) {
            // Walked the way the face's right and up run, read from the shared cuts.
            const float u = rightSign > 0 ? cu[i] : cu[nu - i];
            const float v = upSign > 0 ? cv[j] : cv[nv - j];
            float p[3];
            p[fixed] = fixedAt;
            p[right] = u;
            p[up] = v;
            m.positions.push_back({p[0], p[1], p[2]});
            m.normals.push_back(normal);
            m.uvs.push_back({rightSign > 0 ? (u - cu.front()) / spanU : (cu.back() - u) / spanU,
                             upSign > 0 ? (v - cv.front()) / spanV : (cv.back() - v) / spanV});
        }
    }
    joinGrid(m, base, nu, nv);
}

// Fractions (rising, from 0 to 1) as coordinates from -size / 2 to size / 2; none: the ends.
std::vector<float> cutsAt(const std::vector<float>& fractions, float size) {
    std::vector<float> out;
    for (const float f : fractions) out.push_back((std::clamp(f, 0.0f, 1.0f) - 0.5f) * size);
    if (out.size() < 2) out = {-0.5f * size, 0.5f * size};
    return out;
}

}  // namespace

MeshData Mesh::box(const std::vector<float>& cutsX, const std::vector<float>& cutsY,
                   const std::vector<float>& cutsZ) {
    const std::vector<float> cuts[3] = {cutsAt(cutsX, 1.0f), cutsAt(cutsY, 1.0f),
                                        cutsAt(cutsZ, 1.0f)};
    MeshData m;
    addCutFace(m, cuts, 0, 1, 2, 1, 1, 1);    // +x: right +z, up +y
    addCutFace(m, cuts, 0, -1, 2, -1, 1, 1);  // -x: right -z, up +y
    addCutFace(m, cuts, 1, 1, 0, 1, 2, 1);    // +y: right +x, up +z
    addCutFace(m, cuts, 1, -1, 0, 1, 2, -1);  // -y: right +x, up -z
    addCutFace(m, cuts, 2, 1, 0, -1, 1, 1);   // +z: right -x, up +y
    addCutFace(m, cuts, 2, -1, 0, 1, 1, 1);   // -z: right +x, up +y
    return m;
}

MeshData Mesh::plane(float size, const std::vector<float>& cutsX, const std::vector<float>& cutsZ) {
    const std::vector<float> cuts[3] = {cutsAt(cutsX, size), {0.0f, 0.0f}, cutsAt(cutsZ, size)};
    MeshData m;
    addCutFace(m, cuts, 1, 1, 0, 1, 2, 1);  // facing +y: right +x, up +z
    return m;
}

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveType type) {
    static const std::array<std::shared_ptr<const Mesh>, 6> meshes = [] {
        std::array<std::shared_ptr<const Mesh>, 6> out;
        for (int i = 0; i < 6; ++i) {
            const auto t = static_cast<PrimitiveType>(i);
            out[static_cast<std::size_t>(i)] =
                std::make_shared<const Mesh>(primitiveName(t), t, buildPrimitive(t));
        }
        return out;
    }();
    return meshes[static_cast<std::size_t>(type)];
}

std::shared_ptr<const Mesh> Mesh::generated(std::string name, MeshData data) {
    const std::size_t n = data.positions.size();
    if (data.normals.size() != n) {
        if (!data.normals.empty())
            logWarning("mesh '" + name + "': normal count differs from position count");
        data.normals.assign(n, Vec3{});
    }
    if (data.uvs.size() != n) {
        if (!data.uvs.empty())
            logWarning("mesh '" + name + "': uv count differs from position count");
        data.uvs.assign(n, Vec2{});
    }
    std::vector<std::uint32_t> kept;
    kept.reserve(data.indices.size());
    bool dropped = data.indices.size() % 3 != 0;
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const auto a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
        if (a >= n || b >= n || c >= n) {
            dropped = true;
            continue;
        }
        kept.insert(kept.end(), {a, b, c});
    }
    if (dropped) logWarning("mesh '" + name + "': triangles with bad indices dropped");
    data.indices = std::move(kept);
    return std::make_shared<const Mesh>(std::move(name), std::nullopt, std::move(data));
}

}  // namespace velmora::engine
