/*
 * Turns local poses into world poses and back by recursing through the parents: a point is scaled,
 * rotated and moved at each level, and the inverse undoes this from the root down. World setters
 * convert to a local value and touch the transform, which takes a new version and, when followed,
 * goes on its follower's list. The kept world position relies on those versions.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace velmora::engine {

Transform::~Transform() {
    if (listed_) std::erase(*changes_, this);
}

void Transform::enlist() {
    listed_ = true;
    changes_->push_back(this);
}

// Switching to another list, or to null, first leaves the old one, since the destructor only
// removes the pointer from the current list.
void Transform::follow(std::vector<Transform*>* changes, std::uint32_t slot) {
    if (listed_ && changes != changes_) {
        std::erase(*changes_, this);
        listed_ = false;
    }
    changes_ = changes;
    followSlot_ = slot;
}

std::uint64_t Transform::chainVersion() const {
    // A change anywhere in the chain makes it the chain's newest, so the largest grows.
    std::uint64_t newest = 0;
    // With version 7 here and 4 in the parent the chain is at 7; a move of the parent that takes
    // 12 makes it 12.
    for (const Transform* t = this; t; t = t->parentTransform())
        newest = std::max(newest, t->version_);
    return newest;
}

// Kept while no transform of the chain changes: game code asks for a child's place (a
// striker's racket point) several times a frame.
Vec3 Transform::positionUnder(const Transform& parent) const {
    const std::uint64_t version = chainVersion();
    if (version != keptPositionVersion_) {
        keptPosition_ = parent.transformPoint(localPosition_);
        keptPositionVersion_ = version;
    }
    return keptPosition_;
}

Quat Transform::rotationUnder(const Transform& parent) const {
    return parent.rotation() * localRotation_;
}

Vec3 Transform::scaleUnder(const Transform& parent) const {
    return scale(parent.lossyScale(), localScale_);
}

Vec3 Transform::inverseUnder(const Transform& parent, Vec3 world) {
    return parent.inverseTransformPoint(world);
}

void Transform::setRotation(Quat world) {
    const Transform* p = parentTransform();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = p ? p->rotation().inverse() * world : world;
    touch();
}

void Transform::setForward(Vec3 direction) {
    if (direction.normalized().sqrLength() == 0.0f) return;
    setRotation(Quat::lookRotation(direction));
}

void Transform::translate(Vec3 delta, bool selfSpace) {
    setPosition(position() + (selfSpace ? rotation().rotate(delta) : delta));
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat q = Quat::angleAxis(degrees, axis);
    // Half a turn about y through (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0): the offset (2, 0, 0)
    // becomes (-2, 0, 0).
    setPosition(point + q.rotate(position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 d = target - position();
    if (d.normalized().sqrLength() == 0.0f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Vec3 own = localRotation_.rotate(scale(local, localScale_)) + localPosition_;
    const Transform* p = parentTransform();
    return p ? p->transformPoint(own) : own;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parentTransform();
    const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    const Vec3 unrotated = localRotation_.inverse().rotate(inParent - localPosition_);
    // An axis scaled to zero has lost its coordinate, so it gives 0 instead of infinity or
    // not-a-number.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

}  // namespace velmora::engine
