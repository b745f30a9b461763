#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World values
// are computed through the parent chain on demand; a child's world position is kept until
// its chain changes (see chainVersion).
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace velmora::engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q;
        touch();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }

    // World-space pose. Most objects asked every frame hang from nothing (the strikers, the
    // shuttle, the camera): their answer is the local one, read here without a call; the
    // maths through a parent chain sits in calls of its own.
    Vec3 position() const { return parent_ ? positionUnder(*parent_) : localPosition_; }
    Quat rotation() const { return parent_ ? rotationUnder(*parent_) : localRotation_; }
    // World scale as the product of the chain's scales (no shear).
    Vec3 lossyScale() const { return parent_ ? scaleUnder(*parent_) : localScale_; }
    void setPosition(Vec3 world) {
        localPosition_ = parent_ ? inverseUnder(*parent_, world) : world;
        touch();
    }
    void setRotation(Quat world);
    // Euler angles in degrees (see Quat::euler).
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }

    Vec3 forward() const { return rotation().rotate(Vec3::forward()); }
    Vec3 right() const { return rotation().rotate(Vec3::right()); }
    Vec3 up() const { return rotation().rotate(Vec3::up()); }
    // Points the forward axis along `direction` (world); a zero direction changes nothing.
    void setForward(Vec3 direction);

    // Moves by `delta` along world axes, or along own axes when `selfSpace`.
    void translate(Vec3 delta, bool selfSpace = false);
    // Turns about the world axis through `point`, moving and turning the object.
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    // Turns so the forward axis points at `target`.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    // World point of a point given in this object's local space.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    GameObject& gameObject() const { return *owner_; }

    // Changes whenever this transform or one of its parents moved, turned, scaled or was
    // re-parented; lets the engine skip world-pose maths for objects that stood still.
    std::uint64_t chainVersion() const;
    void touch() {
        version_ = ++changeCounter_;
        if (changes_ && !listed_) enlist();
    }

    // Lets one follower (the physics module, for the transforms its static colliders hang
    // from) learn what moved without asking every transform: once followed, the first change
    // of this transform (not of its parents: they are followed on their own) puts it on
    // `changes`, once, until the follower calls `noteSeen`. `slot` is the follower's own
    // index for it. A followed transform that goes away takes itself off the list.
    void follow(std::vector<Transform*>* changes, std::uint32_t slot);
    bool followedBy(const std::vector<Transform*>* changes) const { return changes_ == changes; }
    std::uint32_t followSlot() const { return followSlot_; }
    void noteSeen() { listed_ = false; }

private:
    friend class GameObject;
    const Transform* parentTransform() const { return parent_; }
    // Puts this transform on its follower's list (once per look; out of line, so the setters
    // that touch() stay small).
    [[gnu::noinline]] void enlist();
    // The world pose through `parent` (the uncommon case, kept out of the common one).
    [[gnu::noinline]] Vec3 positionUnder(const Transform& parent) const;
    [[gnu::noinline]] Quat rotationUnder(const Transform& parent) const;
    [[gnu::noinline]] Vec3 scaleUnder(const Transform& parent) const;
    [[gnu::noinline]] static Vec3 inverseUnder(const Transform& parent, Vec3 world);

    GameObject* owner_ = nullptr;
    // The parent object's transform (null for a root), set by the owner whenever its parent
    // changes: asked on every world-pose question.
    const Transform* parent_ = nullptr;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    std::uint64_t version_ = 0;
    std::vector<Transform*>* changes_ = nullptr;
    std::uint32_t followSlot_ = 0;
    bool listed_ = false;  // on `changes_`
    // The world position through the parent chain, as of chain version `keptPositionVersion_`
    // (none yet: no chain has that version).
    mutable Vec3 keptPosition_{};
    mutable std::uint64_t keptPositionVersion_ = ~std::uint64_t{0};
    // Every change takes the next value, so the newest change in a chain is its largest.
    // Constant-initialised here, so the setters read it without asking whether it is set up.
    static inline thread_local constinit std::uint64_t changeCounter_ = 0;
};

}  // namespace velmora::engine
