/*
 * Bakes placed meshes into one shared vertex and index list, so many objects can be drawn
 * together. Each append moves positions and normals into world space, stamps the paint on every
 * vertex and shifts the mesh's indices by the number of vertices already held. The winding order
 * follows the sign of the matrix's determinant, and double-sided meshes get a second, reversed set
 * of triangles. Bounds grow with each point until clear() resets them.
 */
#include "frontend/gl/GeometryBuilder.h"

#include <algorithm>
#include <cmath>

namespace velmora::frontend {

namespace {

// Rows of the inverse transpose of the upper 3 x 3 of `m` (cofactors over the determinant).
struct NormalMatrix {
    float n[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float det = 1.0f;

    explicit NormalMatrix(const Mat4& m) {
        const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
        const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
        const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
        const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
        const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
        det = a * A + b * B + c * C;
        // The cofactor matrix is det * inverse transpose; its direction is all a normal needs.
        const float s = det < 0.0f ? -1.0f : 1.0f;
        // The sign matters for mirrors: a scale of (-1, 1, 1) has cofactors (1, -1, -1) and
        // determinant -1, so without it an up normal would come out pointing down.
        n[0][0] = A * s;
        n[0][1] = B * s;
        n[0][2] = C * s;
        n[1][0] = D * s;
        n[1][1] = E * s;
        n[1][2] = F * s;
        n[2][0] = G * s;
        n[2][1] = H * s;
        n[2][2] = I * s;
    }
    engine::Vec3 apply(engine::Vec3 v) const {
        return engine::Vec3{n[0][0] * v.x + n[0][1] * v.y + n[0][2] * v.z,
                            n[1][0] * v.x + n[1][1] * v.y + n[1][2] * v.z,
                            n[2][0] * v.x + n[2][1] * v.y + n[2][2] * v.z}
            .normalized();
    }
};

}  // namespace

std::uint8_t GeometryBuilder::toByte(float v) {
    // NaN passes through clamp unchanged, and rounding it to an integer has no defined result.
    if (std::isnan(v)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void GeometryBuilder::append(const engine::MeshData& mesh, const Mat4& world,
                             const SurfacePaint& paint, bool doubleSided) {
    // A mesh without triangles adds nothing, so its points don't stretch the bounds either.
    if (mesh.indices.empty()) return;
    const NormalMatrix normals(world);
    // Taken before any vertex is pushed: with 100 vertices held, the mesh's index 5 becomes 105.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    LitVertex proto;
    proto.r = toByte(paint.color.r);
    proto.g = toByte(paint.color.g);
    proto.b = toByte(paint.color.b);
    proto.a = toByte(paint.color.a);
    proto.er = toByte(paint.emission.r);
    proto.eg = toByte(paint.emission.g);
    proto.eb = toByte(paint.emission.b);
    proto.flags = paint.flags;
    const std::size_t n = mesh.positions.size();
    for (std::size_t k = 0; k < n; ++k) {
        LitVertex v = proto;
        const engine::Vec3 p = world.transformPoint(mesh.positions[k]);
        // Vertices without a normal of their own get world up, whatever the object's rotation.
        const engine::Vec3 nn =
            k < mesh.normals.size() ? normals.apply(mesh.normals[k]) : engine::Vec3{0, 1, 0};
        v.px = p.x;
        v.py = p.y;
        v.pz = p.z;
        v.nx = nn.x;
        v.ny = nn.y;
        v.nz = nn.z;
        if (k < mesh.uvs.size()) {
            v.u = mesh.uvs[k].x;
            v.v = mesh.uvs[k].y;
        }
        min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z)};
        max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z)};
        vertices_.push_back(v);
    }
    const bool mirrored = normals.det < 0.0f;
    // Leftover indices that don't fill a triangle are skipped.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = base + mesh.indices[t];
        std::uint32_t b = base + mesh.indices[t + 1];
        std::uint32_t c = base + mesh.indices[t + 2];
        // Mirroring reverses the winding seen from outside; swapping two corners turns it back.
        if (mirrored) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }
    if (!doubleSided) return;
    // The back faces get their own vertices with turned normals, so both sides are lit.
    const auto backBase = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t k = 0; k < n; ++k) {
        // Copied out before the push, which may reallocate the vector. Positions are the same as
        // the front's, so the bounds need no update.
        LitVertex v = vertices_[base + k];
        v.nx = -v.nx;
        v.ny = -v.ny;
        v.nz = -v.nz;
        vertices_.push_back(v);
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = backBase + mesh.indices[t];
        std::uint32_t b = backBase + mesh.indices[t + 1];
        std::uint32_t c = backBase + mesh.indices[t + 2];
        // The opposite test to the front faces, so the two sides always wind in opposite
        // directions.
        if (!mirrored) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }
}

void GeometryBuilder::clear() {
    vertices_.clear();
    indices_.clear();
    // Inverted on purpose: the first point added replaces both ends.
    min_ = {1e30f, 1e30f, 1e30f};
    max_ = {-1e30f, -1e30f, -1e30f};
}

}  // namespace velmora::frontend
