/*
 * Eases the camera by the pivot's displacement since awake, while update keeps the pivot on the
 * target.
 */
#include "match/CameraMove.h"

#include <algorithm>

#include "platform/Fields.h"

namespace velmora {

CameraMove* CameraMove::cameraMoveScript = nullptr;

void CameraMove::awake() {
    cameraMoveScript = this;
    transform().setPosition({0.0f, 0.0f, 0.2f});
    // (pivot - camera) + camera: the pivot's position at this moment.
    if (const engine::GameObject* pivot = camHanger.get()) {
        const engine::Vec3 cam = transform().position();
        // Equals the pivot's world position, so without a pivot the field keeps its previous
        // value.
        dist = (pivot->transform().position() - cam) + cam;
    }
}

void CameraMove::update() {
    engine::GameObject* pivot = camHanger.get();
    if (!pivot) return;
    if (const engine::GameObject* t = target.get())
        pivot->transform().setPosition(t->transform().position());
    // A pivot that began at (0, 2, -5) and is now at (1, 2, -5) gives the goal (1, 0, 0).
    const engine::Vec3 goal = pivot->transform().position() - dist;
    transform().setPosition(
        engine::lerp(transform().position(), goal, std::clamp(speed, 0.0f, 1.0f)));
}

void CameraMove::onDestroy() {
    // A later camera may have replaced this one in awake; its registration must survive.
    if (cameraMoveScript == this) cameraMoveScript = nullptr;
}

void CameraMove::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("dist", dist);
    fields.add("speed", speed);
}

void CameraMove::registerClassFields() {
    engine::ClassFields::instance().addReset("CameraMove.cameraMoveScript",
                                             [] { cameraMoveScript = nullptr; });
}

}  // namespace velmora
