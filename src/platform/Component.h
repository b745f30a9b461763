#pragma once
// Base of everything attached to a scene object: behaviours, physics bodies and colliders,
// renderers, audio sources, user-interface elements. The object owns its components; other
// code holds them through Ref<T>.
#include <memory>
#include <string_view>
#include <type_traits>

namespace velmora::engine {

class Behaviour;
class DebugGui;
class Engine;
class GameObject;
class Graphic;
class PointerHandler;

// The per-frame hooks a behaviour class T leaves to Behaviour's own empty versions, as the
// bits of Behaviour::Hook (fixedUpdate 1, update 2, lateUpdate 4, onGUI 8): the frame
// then never visits T for them. A hook T cannot name (hidden by a base) counts as used.
template <class T>
constexpr unsigned hooksLeftToBehaviour() {
    unsigned left = 0;
    if constexpr (requires { &T::fixedUpdate; })
        if constexpr (std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>) left |= 1;
    if constexpr (requires { &T::update; })
        if constexpr (std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) left |= 2;
    if constexpr (requires { &T::lateUpdate; })
        if constexpr (std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) left |= 4;
    if constexpr (requires { &T::onGUI; })
        if constexpr (std::is_same_v<decltype(&T::onGUI), void (Behaviour::*)(DebugGui&)>)
            left |= 8;
    return left;
}
class Scene;
class Transform;

// One address per component class, the class's mark (see Component::classMark).
template <class T>
const void* componentClassMark() {
    static constexpr char kMark = 0;
    return &kMark;
}

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&)
        : std::enable_shared_from_this<Component>() {}  // owner is not copied
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    bool hasOwner() const { return owner_ != nullptr; }
    // The owner's transform (kept at attachment, like the engine: asked many times a frame).
    Transform& transform() const { return *transform_; }
    Scene& scene() const;
    // The engine of the owner's scene (kept at attachment: the game asks it every frame).
    Engine& engine() const { return *engine_; }
    // True once the owning object was destroyed (references to it read empty). Asked by
    // every reference on every read, so it is a flag here rather than a walk to the owner.
    bool isDestroyed() const { return owner_ == nullptr || ownerDestroyed_; }

    // This component as a drawn interface element, or nullptr: the interface walks every
    // component of its screens for these on each press, quicker asked than cast.
    virtual Graphic* asGraphic() { return nullptr; }
    virtual const Graphic* asGraphic() const { return nullptr; }
    // This component as a behaviour, or nullptr: asked of every component of an object each
    // time one is shown or hidden and of a trigger's objects on each touch, quicker than a cast.
    virtual Behaviour* asBehaviour() { return nullptr; }
    virtual const Behaviour* asBehaviour() const { return nullptr; }
    // This component as a taker of pointer events, or nullptr: asked of every component from
    // the pressed object upwards on each press, move and release, quicker than a cast.
    virtual PointerHandler* asPointerHandler() { return nullptr; }
    virtual const PointerHandler* asPointerHandler() const { return nullptr; }

    // hooksLeftToBehaviour of the most derived class that names itself with the macros
    // below (none for other classes).
    virtual unsigned hooksLeftUnused() const { return 0; }
    // componentClassMark of the most derived class that names itself with the macros below
    // (nullptr for other classes): GameObject tells a final class's components by it, which
    // is much quicker than a cast that fails through the whole class tree.
    virtual const void* classMark() const { return nullptr; }

    // Class name, for logs and state dumps.
    virtual std::string_view typeName() const = 0;
    // A copy for instantiate(); components that cannot be copied return nullptr.
    virtual std::shared_ptr<Component> clone() const { return nullptr; }

protected:
    // Called once when the component joins a live scene (after fields are set).
    virtual void onAttach() {}
    // Called when the owner's active-in-hierarchy state changes (not for behaviours' hooks).
    virtual void onActiveChanged(bool /*activeInHierarchy*/) {}
    // Called once when the owner is destroyed or the scene unloads.
    virtual void onDetach() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;
    Engine* engine_ = nullptr;
    bool attached_ = false;
    bool ownerDestroyed_ = false;  // set with the owner's own flag, never cleared
};

}  // namespace velmora::engine

// What every component class declares: its type name, the hooks it leaves to the base and
// its class mark (how lookups of a final class find it without a cast).
#define VELMORA_COMPONENT_BASICS(T)                                     \
    using ComponentClass = T;                                           \
    std::string_view typeName() const override { return #T; }           \
    unsigned hooksLeftUnused() const override {                         \
        return ::velmora::engine::hooksLeftToBehaviour<T>();            \
    }                                                                   \
    const void* classMark() const override {                            \
        return ::velmora::engine::componentClassMark<ComponentClass>(); \
    }

// Declares a component's type name and its copy for instantiate().
#define VELMORA_COMPONENT(T)                                               \
public:                                                                    \
    VELMORA_COMPONENT_BASICS(T)                                            \
    std::shared_ptr<::velmora::engine::Component> clone() const override { \
        return std::make_shared<T>(*this);                                 \
    }                                                                      \
                                                                           \
private:

// The same for a component that is never copied.
#define VELMORA_COMPONENT_NOCOPY(T) \
public:                             \
    VELMORA_COMPONENT_BASICS(T)     \
                                    \
private:
