/*
 * Recomputes the camera's vertical angle from the current aspect at start and after each frame's
 * updates, so a resized screen is followed.
 */
#include "match/CameraFit.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"

namespace velmora {

float CameraFit::fieldOfViewFor(float designFov, float aspect) {
    // The negated test also catches a NaN aspect.
    if (!(aspect > 0.0f) || aspect >= kDesignAspect) return designFov;
    const float half = designFov * 0.5f * engine::kDeg2Rad;
    // For 50 degrees at 4:3, tan(25) * 4/3 is 0.622, giving about 63.7 degrees.
    return 2.0f * std::atan(std::tan(half) * kDesignAspect / aspect) * engine::kRad2Deg;
}

void CameraFit::start() { fit(); }
void CameraFit::lateUpdate() { fit(); }

void CameraFit::fit() {
    if (engine::Camera* camera = camera_.get(gameObject()))
        camera->fieldOfView = fieldOfViewFor(designFieldOfView, camera->aspect());
}

void CameraFit::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("designFieldOfView", designFieldOfView);
}

}  // namespace velmora
