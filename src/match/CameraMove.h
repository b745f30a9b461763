#pragma once
// The match's follow camera: a pivot is put on whatever the match rules name as the
// target, and the camera eases toward the pivot, keeping the offset it had when created.
// The easing is a fixed fraction per frame, not per second; the orientation never changes.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace velmora {

class CameraMove : public engine::Behaviour {
    VELMORA_COMPONENT_NOCOPY(CameraMove)
public:
    // The single follow camera, for the match rules to reach (null when none).
    static CameraMove* cameraMoveScript;

    engine::Ref<engine::GameObject> camHanger;  // pivot moved onto the target (scene)
    engine::Ref<engine::GameObject> target;     // what is followed; set by the match rules
    engine::Vec3 dist{};                        // offset kept between pivot and camera
    float speed = 0.0f;                         // fraction of the way covered per frame, 0..1

    // Set-up: becomes the shared instance, the camera goes to (0, 0, 0.2) and `dist` takes
    // the pivot's position.
    void awake() override;
    // The follow step, once per frame.
    void update() override;
    void onDestroy() override;

    void exposeFields(engine::Fields& fields) override;
    static void registerClassFields();
};

}  // namespace velmora
