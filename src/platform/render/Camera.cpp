/*
 * Converts points between world, viewport and screen space and picks the cameras that draw. Screen
 * conversions go through viewport space, and both directions share one projection: the tangent of
 * half the vertical field of view sets the height, and aspect() scales the width. Pose and pixel
 * size are read at each call, so nothing needs refreshing when the object moves.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace velmora::engine {

bool Camera::isActive() const {
    return enabled_ && hasOwner() && !isDestroyed() && gameObject().activeInHierarchy();
}

float Camera::pixelWidth() const {
    const int w = hasOwner() ? engine().device().screenWidth : DeviceInfo{}.screenWidth;
    // At least 1, so that aspect() and screenToViewportPoint() never divide by zero.
    return static_cast<float>(std::max(1, w));
}

float Camera::pixelHeight() const {
    const int h = hasOwner() ? engine().device().screenHeight : DeviceInfo{}.screenHeight;
    return static_cast<float>(std::max(1, h));
}

float Camera::aspect() const {
    return aspectOverride_ > 0.0f ? aspectOverride_ : pixelWidth() / pixelHeight();
}

Vec3 Camera::position() const { return hasOwner() ? transform().position() : Vec3{}; }
Quat Camera::rotation() const { return hasOwner() ? transform().rotation() : Quat{}; }

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 local = rotation().inverse().rotate(world - position());
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const float z = local.z;
    // A point in the camera's own plane has no projection, so it reports the centre instead of
    // dividing by zero.
    if (z == 0.0f || tanHalf == 0.0f) return {0.5f, 0.5f, z};
    const float ndcX = local.x / (z * tanHalf * aspect());
    // At 60 degrees tanHalf is about 0.577, so a local y of 5.77 at z 10 gives ndcY 1, the top
    // edge.
    const float ndcY = local.y / (z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const float z = viewport.z;
    // Undoes worldToViewportPoint(): viewport 0..1 becomes -1..1, then grows with the distance z.
    const Vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect() * z,
                     (viewport.y * 2.0f - 1.0f) * tanHalf * z, z};
    return position() + rotation().rotate(local);
}

Ray Camera::viewportPointToRay(Vec3 viewport) const {
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const Vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect(),
                     (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    const Quat rot = rotation();
    // The local vector has z 1, so scaling it by nearClip before normalizing puts the origin on
    // the near plane for off-centre rays too.
    return {position() + rot.rotate(local * nearClip), rot.rotate(local).normalized()};
}

Camera* Camera::main(const Scene& scene) {
    // Asked every frame (the audio listener follows it): a look at the kept list, no copy.
    for (Camera* c : scene.componentList<Camera>())
        if (c->isMain && c->isActive()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::drawOrder(const Scene& scene) {
    std::vector<Camera*> out;
    for (Camera* c : scene.findComponents<Camera>())
        if (c->isActive()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace velmora::engine
