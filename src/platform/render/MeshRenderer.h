#pragma once
// Draws a mesh (a primitive shape or generated geometry) with a material at its object's
// world pose and scale.
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace velmora::engine {

class MeshRenderer final : public Renderer {
    VELMORA_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh,
                          std::shared_ptr<Material> material = nullptr)
        : mesh(std::move(mesh)) {
        setSharedMaterial(std::move(material));
    }
    // The shared primitive of that kind.
    explicit MeshRenderer(PrimitiveType type, std::shared_ptr<Material> material = nullptr)
        : MeshRenderer(Mesh::primitive(type), std::move(material)) {}

    // Null draws nothing.
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace velmora::engine
