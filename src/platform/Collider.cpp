/*
 * Ties a collider to its shape in the physics world: attaching enrolls it and builds the shape,
 * detaching destroys the shape and withdraws it. In between, setters store their value and
 * refresh() copies the settings into the live shape.
 */
#include "platform/Collider.h"

#include "platform/GameObject.h"
#include "platform/PhysicsModule.h"

namespace velmora::engine {

void Collider::onAttach() {
    PhysicsModule* m = physicsOf(*this);
    if (!m) return;
    // Enrolling comes first so that userData is already in the definition when the shape is built.
    def_.userData = m->enroll(*this);
    m->buildShape(*this);
}

void Collider::onActiveChanged(bool activeInHierarchy) {
    if (!shape_.valid()) return;
    // Hiding the object leaves def_.enabled alone, so showing it again brings back the collider's
    // own setting.
    if (PhysicsModule* m = physicsOf(*this))
        m->world().setShapeEnabled(shape_, def_.enabled && activeInHierarchy);
}

void Collider::onDetach() {
    if (shape_.valid()) {
        if (PhysicsModule* m = physicsOf(*this)) {
            // A rigid body detached before us has taken its shapes with it.
            if (m->world().contains(shape_)) m->world().destroyShape(shape_);
            m->withdraw(def_.userData);
        }
    }
    // An invalid handle turns later refresh() and onActiveChanged() calls into no-ops.
    shape_ = {};
}

void Collider::refresh() {
    if (!shape_.valid()) return;
    PhysicsModule* m = physicsOf(*this);
    if (!m) return;
    // Change the shape in place: rebuilding it would end and restart its overlaps.
    ShapeDef def = m->world().shapeDef(shape_);
    // Starting from the world's definition keeps whatever is not overwritten below.
    const ShapeDef mine = def_;
    def.isTrigger = mine.isTrigger;
    def.bounciness = mine.bounciness;
    def.friction = mine.friction;
    def.layer = mine.layer;
    def.enabled = mine.enabled && gameObject().activeInHierarchy();
    PhysicsModule::applyScale(*this, def);
    m->world().setShapeDef(shape_, def);
}

// Each setter stores before it refreshes, since refresh() reads the stored values; without a shape
// the value is just kept.
void Collider::setTrigger(bool on) {
    def_.isTrigger = on;
    refresh();
}
void Collider::setEnabled(bool on) {
    def_.enabled = on;
    refresh();
}
void Collider::setCenter(Vec3 c) {
    def_.centre = c;
    refresh();
}
void Collider::setBounciness(float b) {
    def_.bounciness = b;
    refresh();
}
void Collider::setFriction(float f) {
    def_.friction = f;
    refresh();
}
void Collider::setLayer(std::uint32_t layer) {
    def_.layer = layer;
    refresh();
}

// Dimensions live in the derived colliders, not in def_.
void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    refresh();
}
void SphereCollider::setRadius(float r) {
    radius_ = r;
    refresh();
}
void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    refresh();
}
void CapsuleCollider::setHeight(float h) {
    height_ = h;
    refresh();
}

}  // namespace velmora::engine
