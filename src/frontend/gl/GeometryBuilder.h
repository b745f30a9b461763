#pragma once
// Collects triangles for one batch: meshes placed by a world matrix and painted with a
// material's colour, emission and surface flags. Normals follow non-uniform scales (the
// inverse transpose) and a mirroring scale keeps the faces pointing outwards. Bounds of
// everything added are kept for the shadow map's fit.
#include <cstdint>
#include <vector>

#include "frontend/gl/LitVertex.h"
#include "frontend/gl/Mat4.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace velmora::frontend {

struct SurfacePaint {
    engine::Color color = engine::Color::white();
    engine::Color emission = engine::Color::black();
    std::uint8_t flags = LitVertex::kReceiveShadows;
};

class GeometryBuilder {
public:
    // Adds `mesh` placed by `world`. With `doubleSided` each triangle is also added facing
    // the other way (open shapes such as the shuttle's skirt).
    void append(const engine::MeshData& mesh, const Mat4& world, const SurfacePaint& paint,
                bool doubleSided = false);
    void clear();
    bool empty() const { return indices_.empty(); }

    const std::vector<LitVertex>& vertices() const { return vertices_; }
    // For painting vertices after they were added (per-point colours of a strip).
    std::vector<LitVertex>& mutableVertices() { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    engine::Vec3 boundsMin() const { return min_; }
    engine::Vec3 boundsMax() const { return max_; }

    static std::uint8_t toByte(float v);

private:
    std::vector<LitVertex> vertices_;
    std::vector<std::uint32_t> indices_;

    engine::Vec3 min_{1e30f, 1e30f, 1e30f};
    engine::Vec3 max_{-1e30f, -1e30f, -1e30f};
};

}  // namespace velmora::frontend
