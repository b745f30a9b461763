#pragma once
// Base of the components the front ends draw (mesh, trail, line and text renderers): an
// enabled flag, shadow flags and a material. A renderer is drawn while it is enabled and
// its object is shown.
#include <memory>

#include "platform/Component.h"
#include "platform/render/Material.h"

namespace velmora::engine {

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy (instantiate) shares the shared material, and gets its own copy of a
    // per-renderer material made by material().
    Renderer(const Renderer& o);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on an object that is shown (and not destroyed).
    bool isVisible() const;

    // The material as assigned (possibly shared with other renderers); may be null.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call replaces the shared one by a copy of
    // it (a fresh white material when there is none), later calls return that copy.
    Material& material();

    bool castShadows = true;
    bool receiveShadows = true;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool enabled_ = true;
};

}  // namespace velmora::engine
