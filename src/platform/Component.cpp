/*
 * Reaches a component's scene through its owner, which must be set.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace velmora::engine {

Scene& Component::scene() const { return owner_->scene(); }

}  // namespace velmora::engine
