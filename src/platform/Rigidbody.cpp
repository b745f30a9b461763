/*
 * Keeps a body's settings in def_ and passes each change on to the physics world while a body
 * exists there. Before attachment the setters only fill def_, from which buildBody later makes the
 * body. Once it exists, motion is read from the world, since def_ keeps only what was last set.
 */
#include "platform/Rigidbody.h"

#include "platform/GameObject.h"
#include "platform/PhysicsModule.h"

namespace velmora::engine {

// Null until buildBody has made the body and again after detaching; the other methods take null to
// mean that def_ and sleeping_ are all there is.
PhysicsModule* Rigidbody::module() const { return body_.valid() ? module_ : nullptr; }

void Rigidbody::onAttach() {
    PhysicsModule* m = physicsOf(*this);
    if (!m) return;
    module_ = m;
    // The id must be in def_ before buildBody copies it into the new body, and withdraw later
    // finds this component by it.
    def_.userData = m->enroll(*this);
    m->buildBody(*this);
}

void Rigidbody::onActiveChanged(bool activeInHierarchy) {
    // With no body yet nothing is lost: buildBody reads the object's active state itself.
    if (PhysicsModule* m = module()) m->world().setBodyEnabled(body_, activeInHierarchy);
}

void Rigidbody::onDetach() {
    if (PhysicsModule* m = module()) {
        m->world().destroyBody(body_);
        m->withdraw(def_.userData);
    }
    body_ = {};
    module_ = nullptr;
}

void Rigidbody::setMass(float kg) {
    // Written as a negation so that NaN is turned away too.
    if (!(kg > 0.0f)) return;  // a body needs a positive mass
    def_.mass = kg;
    if (PhysicsModule* m = module()) m->world().setMass(body_, kg);
}

void Rigidbody::setDrag(float drag) {
    def_.drag = drag;
    if (PhysicsModule* m = module()) m->world().setDrag(body_, drag);
}

void Rigidbody::setAngularDrag(float drag) {
    def_.angularDrag = drag;
    if (PhysicsModule* m = module()) m->world().setAngularDrag(body_, drag);
}

void Rigidbody::setUseGravity(bool on) {
    def_.useGravity = on;
    if (PhysicsModule* m = module()) m->world().setUseGravity(body_, on);
}

void Rigidbody::setKinematic(bool on) {
    def_.isKinematic = on;
    if (PhysicsModule* m = module()) m->world().setKinematic(body_, on);
}

Vec3 Rigidbody::velocity() const {
    if (PhysicsModule* m = module()) return m->world().velocity(body_);
    return sleeping_ ? Vec3{} : def_.velocity;
}

void Rigidbody::setVelocity(Vec3 v) {
    def_.velocity = v;
    sleeping_ = false;
    if (PhysicsModule* m = module()) m->world().setVelocity(body_, v);
}

Vec3 Rigidbody::angularVelocity() const {
    if (PhysicsModule* m = module()) return m->world().angularVelocity(body_);
    return sleeping_ ? Vec3{} : def_.angularVelocity;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    def_.angularVelocity = w;
    sleeping_ = false;
    if (PhysicsModule* m = module()) m->world().setAngularVelocity(body_, w);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (PhysicsModule* m = module()) {
        m->world().addForce(body_, force, mode);
        // The impulse is divided by mass: 6 on a mass of 2 adds 3 to the velocity. Force and
        // acceleration modes need a time step, so they fall through without effect.
        return;
    }
    // Without a world only the instantaneous modes mean anything.
    if (mode == ForceMode::Impulse)
        setVelocity(velocity() + force / def_.mass);
    else if (mode == ForceMode::VelocityChange)
        setVelocity(velocity() + force);
}

void Rigidbody::sleep() {
    // Remembered so that buildBody can put a body made later to sleep.
    sleeping_ = true;
    def_.velocity = {};
    def_.angularVelocity = {};
    if (PhysicsModule* m = module()) m->world().sleep(body_);
}

bool Rigidbody::isSleeping() const {
    if (PhysicsModule* m = module()) return m->world().isSleeping(body_);
    return sleeping_;
}

Vec3 Rigidbody::getPointVelocity(Vec3 worldPoint) const {
    if (PhysicsModule* m = module()) return m->world().velocityAtPoint(body_, worldPoint);
    // The transform's position stands in for the centre. A spin of (0, 0, 2) at offset (1, 0, 0)
    // adds (0, 2, 0).
    return velocity() + cross(angularVelocity(), worldPoint - transform().position());
}

}  // namespace velmora::engine
