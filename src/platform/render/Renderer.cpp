/*
 * Implements material sharing as copy on first use: ownsMaterial_ says whether material_ was made
 * for this renderer, and the copy constructor, setSharedMaterial() and material() keep the two
 * fields in step.
 */
#include "platform/render/Renderer.h"

#include "platform/GameObject.h"

namespace velmora::engine {

Renderer::Renderer(const Renderer& o)
    : Component(o),
      castShadows(o.castShadows),
      receiveShadows(o.receiveShadows),
      material_(o.ownsMaterial_ && o.material_ ? std::make_shared<Material>(*o.material_)
                                               : o.material_),
      ownsMaterial_(o.ownsMaterial_),
      enabled_(o.enabled_) {}

bool Renderer::isVisible() const {
    return enabled_ && hasOwner() && !isDestroyed() && gameObject().activeInHierarchy();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Clearing the flag makes the next material() call copy the assigned material instead of
    // handing out the one others may share.
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_)
                              : std::make_shared<Material>("Default");
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace velmora::engine
