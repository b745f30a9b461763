#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace velmora::engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

}  // namespace velmora::engine
