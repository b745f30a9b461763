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
    // Ids grow, so appending keeps both lists in id order.
    if (auto* rb = dynamic_cast<Rigidbody*>(&c)) bodies_.push_back(rb);
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        colliders_.push_back(col);
        followStale_ = true;
    }
    return id;
}

void PhysicsModule::withdraw(std::uint64_t userData) {
    enrolled_.erase(userData);
    std::erase_if(bodies_, [&](const Rigidbody* rb) { return rb->def_.userData == userData; });
    if (std::erase_if(colliders_, [&](const Collider* c) { return c->def_.userData == userData; }) >
        0)
        followStale_ = true;
}

template <class T>
T* PhysicsModule::lookup(std::uint64_t userData) const {
    auto it = enrolled_.find(userData);
    if (it == enrolled_.end()) return nullptr;
    auto c = it->second.lock();
    if (!c || c->isDestroyed()) return nullptr;
    return dynamic_cast<T*>(c.get());
}

Collider* PhysicsModule::findCollider(std::uint64_t userData) const {
    const auto it =
        std::lower_bound(colliders_.begin(), colliders_.end(), userData,
                         [](const Collider* c, std::uint64_t id) { return c->def_.userData < id; });
    if (it == colliders_.end() || (*it)->def_.userData != userData || (*it)->isDestroyed())
        return nullptr;
    return *it;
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
    c.onBody_ = rb && rb->body_.valid();
    followStale_ = true;
    if (c.onBody_) {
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
    rb.lastSyncedVersion_ = rb.transform().chainVersion();
    // Colliders attached before the body move onto it.
    for (Collider* c : rb.gameObject().getComponents<Collider>())
        if (c->shape_.valid()) buildShape(*c);
}

// Components withdraw themselves when detached, so the pointers below are alive.
void PhysicsModule::syncIn() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_.valid()) continue;
        // Untouched since the last look (a shuttle in flight, moved only by the world).
        const std::uint64_t version = rb->transform().chainVersion();
        if (version == rb->lastSyncedVersion_) continue;
        rb->lastSyncedVersion_ = version;
        const Vec3 p = rb->transform().position();
        const Quat q = rb->transform().rotation();
        if (!(p == rb->lastSyncedPosition_)) world_.setPosition(rb->body_, p);
        if (!(q == rb->lastSyncedRotation_)) world_.setRotation(rb->body_, q);
        rb->lastSyncedPosition_ = p;
        rb->lastSyncedRotation_ = q;
    }
    // Only the static colliders hanging from a transform that changed need a look.
    toSync_.clear();
    std::size_t lists = 0;  // followed transforms whose colliders were taken
    for (Transform* t : moved_) {
        if (followStale_) break;
        t->noteSeen();
        const std::uint32_t slot = t->followSlot();
        if (slot >= followed_.size() || followed_[slot].transform != t) continue;
        if (t->gameObject().parent() != followed_[slot].parent) {
            followStale_ = true;  // re-parented: the chains below it are new
            break;
        }
        toSync_.insert(toSync_.end(), followed_[slot].colliders.begin(),
                       followed_[slot].colliders.end());
        ++lists;
    }
    if (followStale_) {
        follow();
        for (Collider* c : colliders_)
            if (c->shape_.valid() && !c->onBody_) syncStatic(*c);
        return;
    }
    moved_.clear();
    const auto byId = [](const Collider* a, const Collider* b) {
        return a->def_.userData < b->def_.userData;
    };
    // One transform's list is in id order already, with no collider twice (mostly none or one
    // moves in play: a striker, with the volumes it carries).
    if (lists > 1) {
        std::sort(toSync_.begin(), toSync_.end(), byId);
        toSync_.erase(std::unique(toSync_.begin(), toSync_.end()), toSync_.end());
    }
    for (Collider* c : toSync_) syncStatic(*c);
}

void PhysicsModule::syncStatic(Collider& c) {
    const Transform& t = c.transform();
    const std::uint64_t version = t.chainVersion();
    if (version == c.lastSyncedVersion_) return;  // stood still since the last step
    c.lastSyncedVersion_ = version;
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    const Vec3 s = t.lossyScale();
    if (!(s == c.lastSyncedScale_)) {
        ShapeDef def = world_.shapeDef(c.shape_);
        applyScale(c, def);
        world_.setShapeDef(c.shape_, def);
        c.lastSyncedScale_ = s;
    }
    if (!(p == c.lastSyncedPosition_) || !(q == c.lastSyncedRotation_)) {
        world_.setShapeTransform(c.shape_, p, q);
        c.lastSyncedPosition_ = p;
        c.lastSyncedRotation_ = q;
    }
}

// Follows every transform a static collider hangs from, afresh. Transforms followed before
// and not now may still report changes; their slots no longer name them, so those are
// passed over.
void PhysicsModule::follow() {
    for (Transform* t : moved_) t->noteSeen();
    moved_.clear();
    followed_.clear();
    for (Collider* c : colliders_) {
        if (!c->shape_.valid() || c->onBody_) continue;
        for (GameObject* o = &c->gameObject(); o; o = o->parent()) {
            Transform* t = &o->transform();
            const std::uint32_t slot = t->followSlot();
            if (t->followedBy(&moved_) && slot < followed_.size() &&
                followed_[slot].transform == t) {
                followed_[slot].colliders.push_back(c);
                continue;
            }
            t->follow(&moved_, static_cast<std::uint32_t>(followed_.size()));
            followed_.push_back(Followed{t, o->parent(), {c}});
        }
    }
    followStale_ = false;
}

void PhysicsModule::syncOut() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_.valid() || rb->def_.isKinematic) continue;
        const Vec3 p = world_.position(rb->body_);
        const Quat q = world_.rotation(rb->body_);
        Transform& t = rb->transform();
        t.setPosition(p);
        t.setRotation(q);
        // Read back through the transform so rounding in the parent chain is not taken
        // for a move by code at the next step (a root keeps what it was given).
        const bool root = rb->gameObject().parent() == nullptr;
        rb->lastSyncedPosition_ = root ? p : t.position();
        rb->lastSyncedRotation_ = root ? q : t.rotation();
        rb->lastSyncedVersion_ = t.chainVersion();
    }
}

void PhysicsModule::deliverTriggers() {
    if (world_.triggerEvents().empty()) return;
    // Copy: hooks may create or destroy shapes. The copy's storage is kept between steps,
    // unless a hook steps the world again while these are delivered.
    std::vector<TriggerEvent> nestedEvents;
    std::vector<Behaviour*> nestedListeners;
    std::vector<TriggerEvent>& events = delivering_ ? nestedEvents : events_;
    std::vector<Behaviour*>& listeners = delivering_ ? nestedListeners : listeners_;
    events.assign(world_.triggerEvents().begin(), world_.triggerEvents().end());
    struct Delivering {
        bool& flag;
        bool outer;
        ~Delivering() { flag = outer; }
    } const delivering{delivering_, delivering_};
    delivering_ = true;
    for (const TriggerEvent& e : events) {
        Collider* trigger = findCollider(e.triggerUserData);
        Collider* other = findCollider(e.otherUserData);
        if (!trigger || !other) continue;
        const bool enter = e.kind == TriggerEventKind::Enter;
        auto tell = [&](Collider& self, Collider& partner) {
            // The behaviours as they are now: a hook may add components to the object.
            listeners.clear();
            for (const auto& c : self.gameObject().components())
                if (auto* b = c->asBehaviour()) listeners.push_back(b);
            for (Behaviour* b : listeners) {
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
        if (findCollider(e.triggerUserData) && findCollider(e.otherUserData) &&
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
