/*
 * Keeps one flag per pointer button: a press stores the drag origin and raises the flag, a button
 * no longer held clears it, and the raised flags then move the transform. The three drags share
 * one origin, so pressing a second button also restarts the offset of the drag already running.
 * Orbiting needs a camera on this object, while panning and zooming measure with the scene's main
 * camera.
 */
#include "match/MoveCamera.h"

#include "platform/GameTime.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"

namespace velmora {

namespace {

enum Button { kPrimary = 0, kSecondary = 1, kMiddle = 2 };

// Offset of the pointer from where the drag began, in fractions of the camera's pixel
// width and height.
engine::Vec3 dragOffset(const engine::Camera& camera, engine::Vec3 pointer, engine::Vec3 origin) {
    return camera.screenToViewportPoint(pointer - origin);
}

}  // namespace

void MoveCamera::update() {
    const engine::Input& in = input();
    const engine::Vec2 mp = in.mousePosition();
    const engine::Vec3 pointer{mp.x, mp.y, 0.0f};

    if (in.getMouseButtonDown(kPrimary)) {
        mouseOrigin = pointer;
        isRotating = true;
    }
    if (in.getMouseButtonDown(kSecondary)) {
        mouseOrigin = pointer;
        isPanning = true;
    }
    if (in.getMouseButtonDown(kMiddle)) {
        mouseOrigin = pointer;
        isZooming = true;
    }
    // Cleared from the held state after the presses are handled and before any movement, so a drag
    // cannot act once its button is up.
    if (!in.getMouseButton(kPrimary)) isRotating = false;
    if (!in.getMouseButton(kSecondary)) isPanning = false;
    if (!in.getMouseButton(kMiddle)) isZooming = false;

    engine::Transform& t = transform();
    if (isRotating) {
        const engine::Camera* own = gameObject().getComponent<engine::Camera>();
        const engine::GameObject* centre = targetobject.get();
        if (own && centre) {
            const engine::Vec3 offset = dragOffset(*own, pointer, mouseOrigin);
            const engine::Vec3 pivot = centre->transform().position();
            const float dt = time().deltaTime;
            t.rotateAround(pivot, t.right(), -offset.y * turnSpeed * dt);
            // Yaw turns about world up rather than the camera's own up, so combined with the pitch
            // above it adds no roll. At a turnSpeed of 4, an offset of 0.5 turns 2 degrees per
            // second.
            t.rotateAround(pivot, engine::Vec3::up(), offset.x * turnSpeed * dt);
        }
    }
    const engine::Camera* mainCamera = engine::Camera::main(scene());
    if (isPanning && mainCamera) {
        const engine::Vec3 offset = dragOffset(*mainCamera, pointer, mouseOrigin);
        t.translate({offset.x * panSpeed, offset.y * panSpeed, 0.0f}, /*selfSpace=*/true);
    }
    if (isZooming && mainCamera) {
        const engine::Vec3 offset = dragOffset(*mainCamera, pointer, mouseOrigin);
        // Zooming moves the camera along its own forward axis and leaves its lens alone; a
        // negative y offset moves it back.
        t.translate(t.forward() * (offset.y * zoomSpeed), /*selfSpace=*/false);
    }
}

void MoveCamera::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("turnSpeed", turnSpeed);
    fields.add("panSpeed", panSpeed);
    fields.add("zoomSpeed", zoomSpeed);
    fields.add("mouseOrigin", mouseOrigin);
    fields.add("isPanning", isPanning);
    fields.add("isRotating", isRotating);
    fields.add("isZooming", isZooming);
}

}  // namespace velmora
