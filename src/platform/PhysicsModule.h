#pragma once
// Joins the physics world to the scene: keeps bodies and shapes in step with their
// objects' Rigidbody and Collider components, runs the world at each fixed step and turns
// its trigger events into the behaviours' onTriggerEnter / onTriggerExit hooks (both
// objects of a pair hear about it, each naming the other's collider).
//
// Each fixed step: objects moved by code since the last step are teleported (no sweep);
// the world steps; dynamic bodies' poses are written back to their transforms; trigger
// events are delivered in the order they happened. A pair whose collider was destroyed in
// the meantime is not delivered.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/EngineModule.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace velmora::engine {

class Collider;
class Component;
class Rigidbody;

struct RaycastHit {
    Vec3 point{};
    Vec3 normal{};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class PhysicsModule : public EngineModule {
public:
    PhysicsWorld& world() { return world_; }
    Vec3 gravity() const { return world_.gravity(); }

    // Nearest collider along the ray within `maxDistance` metres.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      bool includeTriggers = false) const;

    void physicsStep(Engine& engine, float dt) override;

    // Components register themselves.
    std::uint64_t enroll(Component& c);
    void withdraw(std::uint64_t userData);
    // Builds (or rebuilds) the shape of a collider, on its object's body when it has one.
    void buildShape(Collider& c);
    void buildBody(Rigidbody& rb);
    // The size-dependent part of a collider's shape from its settings and world scale.
    static void applyScale(Collider& c, ShapeDef& def);

private:
    template <class T>
    T* lookup(std::uint64_t userData) const;
    void syncIn();
    void syncOut();
    void deliverTriggers();

    PhysicsWorld world_;
    std::uint64_t nextUserData_ = 1;
    std::map<std::uint64_t, std::weak_ptr<Component>> enrolled_;
    // The same components by kind, so the per-step sync needs no casts.
    std::map<std::uint64_t, Rigidbody*> bodies_;
    std::map<std::uint64_t, Collider*> colliders_;
};

// The physics module of the component's engine, or null when the engine has none.
PhysicsModule* physicsOf(const Component& c);

}  // namespace velmora::engine
