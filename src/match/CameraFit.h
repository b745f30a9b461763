#pragma once
// Keeps the court in frame on any screen shape: the camera's view is set for a 16:9
// screen, and on a narrower one (4:3, a tablet) its vertical angle opens until the view is
// as wide as it is at 16:9. A wider screen (a 19.5:9 phone) keeps the vertical angle and
// shows a little more of the hall at the sides.
#include "platform/Behaviour.h"
#include "platform/ComponentCache.h"
#include "platform/render/Camera.h"

namespace velmora {

class CameraFit : public engine::Behaviour {
    VELMORA_COMPONENT(CameraFit)
public:
    static constexpr float kDesignAspect = 16.0f / 9.0f;

    // The camera's vertical field of view on a 16:9 screen, degrees (scene).
    float designFieldOfView = 50.0f;

    // The vertical field of view, degrees, that shows what `designFov` shows at 16:9 on a
    // screen of width / height `aspect`.
    static float fieldOfViewFor(float designFov, float aspect);

    void start() override;
    void lateUpdate() override;
    void exposeFields(engine::Fields& fields) override;

private:
    void fit();
    engine::ComponentCache<engine::Camera> camera_;  // its own, asked every frame
};

}  // namespace velmora
