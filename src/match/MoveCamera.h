#pragma once
// Free look with the pointer buttons: the primary button orbits the camera around an
// orbit centre, the secondary pans it, the middle one zooms it. Each drag acts by its
// offset from where the drag began, so holding the pointer still keeps the camera moving
// at a steady rate. Orbiting is scaled by frame time; panning and zooming are per frame.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace velmora {

class MoveCamera : public engine::Behaviour {
    VELMORA_COMPONENT(MoveCamera)
public:
    engine::Ref<engine::GameObject> targetobject;  // orbit centre (scene)
    float turnSpeed = 4.0f;                        // degrees per second per viewport unit
    float panSpeed = 4.0f;                         // metres per frame per viewport unit
    float zoomSpeed = 4.0f;                        // metres per frame per viewport unit
    engine::Vec3 mouseOrigin{};                    // pointer position when the last drag began
    bool isPanning = false;
    bool isRotating = false;
    bool isZooming = false;

    // Free look, once per frame: orbit, then pan, then zoom.
    void update() override;
    void exposeFields(engine::Fields& fields) override;
};

}  // namespace velmora
