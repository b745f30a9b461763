#pragma once
// Joins the physics world to the scene: keeps bodies and shapes in step with their
// objects' Rigidbody and Collider components, runs the world at each fixed step and turns
// its trigger events into the behaviours' onTriggerEnter / onTriggerExit hooks (both
// objects of a pair hear about it, each naming the other's collider).
//
// Each fixed step: objects moved by code since the last step are teleported (no sweep);
// a static collider is looked at only when its object or one of its parents changed (the
// module follows those transforms and hears of their changes, see Transform::follow);
// the world steps; dynamic bodies' poses are written back to their transforms; trigger
// events are delivered in the order they happened. A pair whose collider was destroyed in
// the meantime is not delivered.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace velmora::engine {

class Behaviour;
class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;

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
    // The live collider enrolled under `userData`, or null.
    Collider* findCollider(std::uint64_t userData) const;
    void syncIn();
    void syncStatic(Collider& c);
    void follow();
    void syncOut();
    void deliverTriggers();

    // A transform that static colliders' poses hang from, and those colliders (by id).
    struct Followed {
        Transform* transform = nullptr;
        const GameObject* parent = nullptr;  // when followed; another one means new chains
        std::vector<Collider*> colliders;
    };

    PhysicsWorld world_;
    std::uint64_t nextUserData_ = 1;
    std::map<std::uint64_t, std::weak_ptr<Component>> enrolled_;
    // The same components by kind, in id order, so the per-step sync needs no casts.
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    // Every transform a static collider hangs from, made again when colliders come, go or
    // move onto a body, or a followed object changes parent.
    std::vector<Followed> followed_;
    bool followStale_ = true;
    std::vector<Transform*> moved_;      // followed transforms changed since the last step
    std::vector<Collider*> toSync_;      // per-step scratch
    std::vector<TriggerEvent> events_;   // per-step scratch: the events being delivered
    std::vector<Behaviour*> listeners_;  // per-step scratch: the behaviours told of one
    bool delivering_ = false;
};

// The physics module of the component's engine, or null when the engine has none.
PhysicsModule* physicsOf(const Component& c);

}  // namespace velmora::engine
