#include "platform/PhysicsModule.h"

#include <algorithm>
#include <cmath>

#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"

namespace velmora::engine {

PhysicsModule* physicsOf(const Component& c) {
    if (!c.hasOwner()) return nullptr;
    return c.engine().module<PhysicsModule>();
}

std::uint64_t PhysicsModule::enroll(Component& c) {
    const std::uint64_t id = nextUserData_++;
    enrolled_[id] = c.weak_from_this();
    if (auto* rb = dynamic_cast<Rigidbody*>(&c)) bodies_[id] = rb;
    if (auto* col = dynamic_cast<Collider*>(&c)) colliders_[id] = col;
    return id;
}

void PhysicsModule::withdraw(std::uint64_t userData) {
    enrolled_.erase(userData);
    bodies_.erase(userData);
    colliders_.erase(userData);
}

template <class T>
T* PhysicsModule::lookup(std::uint64_t userData) const {
    auto it = enrolled_.find(userData);
    if (it == enrolled_.end()) return nullptr;
    auto c = it->second.lock();
    if (!c || c->isDestroyed()) return nullptr;
    return dynamic_cast<T*>(c.get());
}

void PhysicsModule::applyScale(Collider& c, ShapeDef& def) {
    const Vec3 s = c.transform().lossyScale();
    const Vec3 a{std::abs(s.x), std::abs(s.y), std::abs(s.z)};
    def.centre = scale(c.def_.centre, s);
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        def.halfExtents = scale(box->size_, a) * 0.5f;
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        def.radius = sphere->radius_ * std::max({a.x, a.y, a.z});
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
        def.radius = capsule->radius_ * std::max(a.x, a.z);
        def.height = std::max(capsule->height_ * a.y, 2.0f * def.radius);
    }
}

void PhysicsModule::buildShape(Collider& c) {
    const std::uint64_t userData = c.def_.userData;
    if (c.shape_.valid()) world_.destroyShape(c.shape_);
    ShapeDef def = c.def_;
    applyScale(c, def);
    def.enabled = c.def_.enabled && c.gameObject().activeInHierarchy();
    def.userData = userData;
    const Rigidbody* rb = c.gameObject().getComponent<Rigidbody>();
    if (rb && rb->body_.valid()) {
        def.position = {};
        def.rotation = {};
        c.shape_ = world_.createShape(def, rb->body_);
    } else {
        def.position = c.transform().position();
        def.rotation = c.transform().rotation();
        c.shape_ = world_.createShape(def);
    }
    c.lastSyncedPosition_ = c.transform().position();
    c.lastSyncedRotation_ = c.transform().rotation();
    c.lastSyncedScale_ = c.transform().lossyScale();
    c.lastSyncedVersion_ = c.transform().chainVersion();
}

void PhysicsModule::buildBody(Rigidbody& rb) {
    BodyDef def = rb.def_;
    def.position = rb.transform().position();
    def.rotation = rb.transform().rotation();
    def.enabled = rb.gameObject().activeInHierarchy();
    rb.body_ = world_.createBody(def);
    if (rb.sleeping_) world_.sleep(rb.body_);
    rb.lastSyncedPosition_ = def.position;
    rb.lastSyncedRotation_ = def.rotation;
    // Colliders attached before the body move onto it.
    for (Collider* c : rb.gameObject().getComponents<Collider>())
        if (c->shape_.valid()) buildShape(*c);
}

// Components withdraw themselves when detached, so the pointers below are alive.
void PhysicsModule::syncIn() {
    for (const auto& [id, rb] : bodies_) {
        if (!rb->body_.valid()) continue;
        const Vec3 p = rb->transform().position();
        const Quat q = rb->transform().rotation();
        if (!(p == rb->lastSyncedPosition_)) world_.setPosition(rb->body_, p);
        if (!(q == rb->lastSyncedRotation_)) world_.setRotation(rb->body_, q);
        rb->lastSyncedPosition_ = p;
        rb->lastSyncedRotation_ = q;
    }
    for (const auto& [id, c] : colliders_) {
        if (!c->shape_.valid() || world_.shapeBody(c->shape_).valid()) continue;
        const std::uint64_t version = c->transform().chainVersion();
        if (version == c->lastSyncedVersion_) continue;  // stood still since the last step
        c->lastSyncedVersion_ = version;
        const Vec3 p = c->transform().position();
        const Quat q = c->transform().rotation();
        const Vec3 s = c->transform().lossyScale();
        if (!(s == c->lastSyncedScale_)) {
            ShapeDef def = world_.shapeDef(c->shape_);
            applyScale(*c, def);
            world_.setShapeDef(c->shape_, def);
            c->lastSyncedScale_ = s;
        }
        if (!(p == c->lastSyncedPosition_) || !(q == c->lastSyncedRotation_)) {
            world_.setShapeTransform(c->shape_, p, q);
            c->lastSyncedPosition_ = p;
            c->lastSyncedRotation_ = q;
        }
    }
}

void PhysicsModule::syncOut() {
    for (const auto& [id, rb] : bodies_) {
        if (!rb->body_.valid() || rb->def_.isKinematic) continue;
        const Vec3 p = world_.position(rb->body_);
        const Quat q = world_.rotation(rb->body_);
        rb->transform().setPosition(p);
        rb->transform().setRotation(q);
        // Read back through the transform so rounding in the parent chain is not taken
        // for a move by code at the next step.
        rb->lastSyncedPosition_ = rb->transform().position();
        rb->lastSyncedRotation_ = rb->transform().rotation();
    }
}

void PhysicsModule::deliverTriggers() {
    // Copy: hooks may create or destroy shapes.
    const std::vector<TriggerEvent> events = world_.triggerEvents();
    for (const TriggerEvent& e : events) {
        Collider* trigger = lookup<Collider>(e.triggerUserData);
        Collider* other = lookup<Collider>(e.otherUserData);
        if (!trigger || !other) continue;
        const bool enter = e.kind == TriggerEventKind::Enter;
        auto tell = [&](Collider& self, Collider& partner) {
            for (Behaviour* b : self.gameObject().getComponents<Behaviour>()) {
                if (b->isDestroyed()) continue;
                self.engine().guarded(*b, enter ? "onTriggerEnter" : "onTriggerExit", [&] {
                    if (enter)
                        b->onTriggerEnter(partner);
                    else
                        b->onTriggerExit(partner);
                });
            }
        };
        tell(*trigger, *other);
        if (lookup<Collider>(e.triggerUserData) && lookup<Collider>(e.otherUserData) &&
            &trigger->gameObject() != &other->gameObject())
            tell(*other, *trigger);
    }
}

void PhysicsModule::physicsStep(Engine& /*engine*/, float dt) {
    syncIn();
    world_.step(dt);
    syncOut();
    deliverTriggers();
}

std::optional<RaycastHit> PhysicsModule::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 bool includeTriggers) const {
    auto hit = world_.raycast(origin, direction, maxDistance, includeTriggers);
    if (!hit) return std::nullopt;
    return RaycastHit{hit->point, hit->normal, hit->distance, lookup<Collider>(hit->userData)};
}

}  // namespace velmora::engine
