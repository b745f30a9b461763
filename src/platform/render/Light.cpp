/*
 * Tells whether a light counts and where it points; without an owner it is unlit and faces
 * Vec3::forward().
 */
#include "platform/render/Light.h"

#include "platform/GameObject.h"

namespace velmora::engine {

bool Light::isLit() const {
    return enabled_ && hasOwner() && !isDestroyed() && gameObject().activeInHierarchy();
}

Vec3 Light::direction() const { return hasOwner() ? transform().forward() : Vec3::forward(); }

}  // namespace velmora::engine
