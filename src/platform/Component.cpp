#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace velmora::engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
bool Component::isDestroyed() const { return owner_ == nullptr || owner_->isDestroyed(); }

}  // namespace velmora::engine
