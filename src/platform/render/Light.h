#pragma once
// A light of the scene: directional (the court's sun, shining along its object's forward
// axis) or point (radiating from its object's position out to `range`).
#include "platform/Component.h"
#include "platform/DeviceInfo.h"
#include "platform/Math.h"

namespace velmora::engine {

enum class LightType { Directional, Point };

class Light : public Component {
    VELMORA_COMPONENT(Light)
public:
    Light() = default;
    explicit Light(LightType type) : type(type) {}

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // metres, point lights only
    bool shadows = false;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on an object that is shown.
    bool isLit() const;
    // Casts shadows when lit, asked to, and the quality settings allow shadows.
    bool castsShadows(const QualitySettings& quality) const {
        return isLit() && shadows && quality.shadows;
    }
    // World direction the light travels (directional lights).
    Vec3 direction() const;

private:
    bool enabled_ = true;
};

}  // namespace velmora::engine
