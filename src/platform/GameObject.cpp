/*
 * Keeps the object tree and the active state that follows from it. activeInHierarchy_ is a cached
 * answer, true when the object and its ancestors are all active, so setActive and setParent both
 * recompute it down the subtree and only then let applyActiveChange tell the components. The state
 * before the change has to be read first, or there is nothing to compare with.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace velmora::engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

void GameObject::refreshHierarchyFlags() {
    activeInHierarchy_ = active_ && (!parent_ || parent_->activeInHierarchy_);
    for (GameObject* c : children_) c->refreshHierarchyFlags();
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    const bool wasActive = activeInHierarchy();
    active_ = active;
    scene_->activityChanged();
    refreshHierarchyFlags();
    applyActiveChange(wasActive);
}

void GameObject::applyActiveChange(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive || !scene_->live() || destroyed_) return;
    // Walk the subtree; a descendant changes state only when its own path up to here is
    // active.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A descendant switched off itself was inactive before and stays so, along with everything
        // below it.
        if (o != this && !o->active_) continue;
        for (const auto& c : o->components_) {
            if (auto* b = c->asBehaviour()) {
                if (nowActive) {
                    scene_->wake(*b);
                } else {
                    scene_->hide(*b);
                }
            } else if (c->attached_) {
                c->onActiveChanged(nowActive);
            }
        }
        // Pushed in reverse so that the stack yields the first child first.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    const bool wasActive = activeInHierarchy();
    // World position and rotation are read before the link changes; scale is not kept.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    linkParent(parent);
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    transform_.touch();
    scene_->noteReparented();
    refreshHierarchyFlags();
    applyActiveChange(wasActive);
}

// Depth first: a match below the first child is found before a second child of that name. Inactive
// objects count too.
GameObject* GameObject::findChild(std::string_view name) const {
    for (GameObject* c : children_) {
        if (c->name_ == name) return c;
        if (GameObject* d = c->findChild(name)) return d;
    }
    return nullptr;
}

void GameObject::attach(std::shared_ptr<Component> component) {
    // The links are set before the scene is told, as hooks run from there may ask for the owner or
    // engine.
    component->owner_ = this;
    component->transform_ = &transform_;
    component->ownerDestroyed_ = destroyed_;
    component->engine_ = &scene_->engine();
    Component& c = *component;
    components_.push_back(std::move(component));
    scene_->notifyAttached(c, *this);
}

}  // namespace velmora::engine
