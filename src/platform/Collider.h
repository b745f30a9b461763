#pragma once
// Collision volumes. A collider on an object with a Rigidbody moves with that body; any
// other collider is static and follows its object's transform (moved each physics step
// when the object moved), which is how the strikers' hit zones follow them. Trigger
// colliders report enter and exit to the behaviours of both objects.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace velmora::engine {

class PhysicsModule;

class Collider : public Component {
public:
    Collider() = default;
    // A copy (instantiate) keeps the settings; its shape is its own, made when it attaches.
    Collider(const Collider& o) : Component(o), def_(o.def_) {}
    Collider& operator=(const Collider&) = delete;

    bool isTrigger() const { return def_.isTrigger; }
    void setTrigger(bool on);
    bool enabled() const { return def_.enabled; }
    void setEnabled(bool on);
    // Offset of the volume's centre in the object's local space.
    Vec3 center() const { return def_.centre; }
    void setCenter(Vec3 c);
    float bounciness() const { return def_.bounciness; }
    void setBounciness(float b);
    float friction() const { return def_.friction; }
    void setFriction(float f);
    void setLayer(std::uint32_t layer);

    ShapeId shapeId() const { return shape_; }

protected:
    void onAttach() override;
    void onActiveChanged(bool activeInHierarchy) override;
    void onDetach() override;
    // Rebuilds the shape in the world after a settings change.
    void refresh();

    ShapeDef def_{};

private:
    friend class PhysicsModule;
    ShapeId shape_{};
    bool onBody_ = false;  // the shape moves with its object's body, not on its own
    Vec3 lastSyncedPosition_{};
    Quat lastSyncedRotation_{};
    Vec3 lastSyncedScale_ = Vec3::one();
    std::uint64_t lastSyncedVersion_ = 0;
};

class BoxCollider : public Collider {
    VELMORA_COMPONENT(BoxCollider)
public:
    BoxCollider() {
        def_.type = ShapeType::Box;
        def_.halfExtents = {0.5f, 0.5f, 0.5f};
    }
    // Full edge lengths in local units (scaled by the object's scale).
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

private:
    friend class PhysicsModule;
    Vec3 size_ = Vec3::one();
};

class SphereCollider : public Collider {
    VELMORA_COMPONENT(SphereCollider)
public:
    SphereCollider() { def_.type = ShapeType::Sphere; }
    float radius() const { return radius_; }
    void setRadius(float r);

private:
    friend class PhysicsModule;
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
    VELMORA_COMPONENT(CapsuleCollider)
public:
    CapsuleCollider() { def_.type = ShapeType::Capsule; }
    float radius() const { return radius_; }
    void setRadius(float r);
    // Tip to tip along the local y axis.
    float height() const { return height_; }
    void setHeight(float h);

private:
    friend class PhysicsModule;
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace velmora::engine
