#pragma once
// A scene object: a name, an active flag, a place in the hierarchy, a transform and its
// components. Scenes own their objects; destruction is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace velmora::engine {

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    // True when this object and all its parents are active (kept up to date, O(1)).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; behaviours below get enable/disable hooks as their
    // active-in-hierarchy state changes, and their timed sequences stop when hidden.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; keeps the world pose when `keepWorldPose` (else keeps the local pose).
    void setParent(GameObject* parent, bool keepWorldPose = true);
    // First descendant (depth first, in child order) with this name, or nullptr.
    GameObject* findChild(std::string_view name) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Adds a component built from `args`. In a live scene an active object's behaviour
    // is woken at once; while a scene is being built that waits until it goes live.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (T* t = as<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = as<T>(*c)) out.push_back(t);
        return out;
    }
    // The component as a T, or nullptr: a final class is told by its mark, anything else
    // by a cast.
    template <class T>
    static T* as(Component& c) {
        if constexpr (std::is_final_v<T>) {
            using Class = std::remove_cv_t<T>;
            static_assert(std::is_same_v<typename Class::ComponentClass, Class>,
                          "a final component class names itself with VELMORA_COMPONENT");
            return c.classMark() == componentClassMark<Class>() ? static_cast<T*>(&c) : nullptr;
        } else {
            return dynamic_cast<T*>(&c);
        }
    }
    // This object's component of type T, or the first in its descendants (depth first).
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (const GameObject* child : children_)
            if (T* t = child->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    Scene& scene() const { return *scene_; }
    bool isDestroyed() const { return destroyed_; }
    // Marked objects survive scene loads.
    bool persistent() const { return persistent_; }

    // Internal: used by Scene.
    void attach(std::shared_ptr<Component> component);

private:
    friend class Scene;
    void applyActiveChange(bool wasActive);
    // Marks this object and its components destroyed (for Scene).
    void markDestroyed() {
        destroyed_ = true;
        for (const auto& c : components_) c->ownerDestroyed_ = true;
    }
    // Recomputes the cached hierarchy flag of this object and everything below it.
    void refreshHierarchyFlags();
    // The one place the parent changes: the transform keeps its parent's transform with it.
    void linkParent(GameObject* parent) {
        parent_ = parent;
        transform_.parent_ = parent ? &parent->transform_ : nullptr;
    }

    Scene* scene_ = nullptr;
    std::string name_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace velmora::engine
