#pragma once
// A rigid body on a scene object, moved by the physics world. Settings may change at any
// time (the shuttle is made kinematic and back at every hit). The object's transform is
// the body's pose: moving the transform by code teleports the body (no sweep, so no
// trigger fires for the skipped path); after each step the body's pose is written back.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace velmora::engine {

class PhysicsModule;

class Rigidbody : public Component {
    VELMORA_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    // A copy (instantiate) keeps the settings; its body is its own, made when it attaches.
    Rigidbody(const Rigidbody& o) : Component(o), def_(o.def_), sleeping_(o.sleeping_) {}
    Rigidbody& operator=(const Rigidbody&) = delete;

    float mass() const { return def_.mass; }
    void setMass(float kg);
    // Linear drag in 1/s as common engines apply it: v *= 1 / (1 + dt * drag) per step.
    float drag() const { return def_.drag; }
    void setDrag(float drag);
    float angularDrag() const { return def_.angularDrag; }
    void setAngularDrag(float drag);
    bool useGravity() const { return def_.useGravity; }
    void setUseGravity(bool on);
    // A kinematic body is held still and moved only by placement.
    bool isKinematic() const { return def_.isKinematic; }
    void setKinematic(bool on);

    // m/s, world axes.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // rad/s, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Clears velocity and spin until the next velocity change.
    void sleep();
    bool isSleeping() const;
    // Velocity of the body at a world point: v + w x (point - centre).
    Vec3 getPointVelocity(Vec3 worldPoint) const;

    BodyId bodyId() const { return body_; }

protected:
    void onAttach() override;
    void onActiveChanged(bool activeInHierarchy) override;
    void onDetach() override;

private:
    friend class PhysicsModule;
    PhysicsModule* module() const;

    BodyDef def_{};
    BodyId body_{};
    // The module that made `body_`; asked for on every velocity read, so kept rather than
    // looked up among the engine's modules each time.
    PhysicsModule* module_ = nullptr;
    bool sleeping_ = false;  // before the body exists
    Vec3 lastSyncedPosition_{};
    Quat lastSyncedRotation_{};
    // The transform's chain version when the two above were taken: while it stands, so do they.
    std::uint64_t lastSyncedVersion_ = 0;
};

}  // namespace velmora::engine
