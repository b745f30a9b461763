#pragma once
// A swipe indicator, independent of shooting: a quick, long enough flick anywhere on the
// screen turns the indicator object to point along it as seen from the main camera, and a
// debug label in the middle of the screen shows the last touch's travel.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace velmora {

class mySwipeTest : public engine::Behaviour {
    VELMORA_COMPONENT(mySwipeTest)
public:
    float fingerStartTime = 0.0f;   // game seconds at touch begin
    engine::Vec2 fingerStartPos{};  // pixels, at touch begin
    bool isSwipe = false;           // a touch is under way and not cancelled
    float minSwipeDist = 50.0f;     // pixels a swipe must travel (more than this)
    float maxSwipeTime = 0.5f;      // seconds a swipe must end within (less than this)
    engine::Vec2 swipeVector{};     // end - start of the last ended touch, pixels
    engine::Ref<engine::GameObject> directrionIndication;  // turned along the swipe (scene)

    // Touch handling, for every current touch.
    void update() override;
    // The debug label "(x.x, y.y)" of swipeVector, 100 x 20 pixels at the screen's middle.
    void onGUI(engine::DebugGui& gui) override;
    void exposeFields(engine::Fields& fields) override;

private:
    // Yaw of the main camera, degrees (0 with one logged line when there is none).
    float mainCameraYaw();
    bool warnedNoCamera_ = false;
};

}  // namespace velmora
