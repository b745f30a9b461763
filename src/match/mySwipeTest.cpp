/*
 * Times and measures a touch from Began to Ended and, when it is quick and long enough, turns the
 * indicator about the vertical axis. The start time and position are single fields, set by the
 * latest Began. swipeVector, written at Ended, is what onGUI prints, so the label also shows
 * touches too slow or too short to count.
 */
#include "match/mySwipeTest.h"

#include <cmath>
#include <cstdio>

#include "platform/DebugGui.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"

namespace velmora {

float mySwipeTest::mainCameraYaw() {
    if (const engine::Camera* cam = engine::Camera::main(scene()))
        return cam->transform().eulerAngles().y;
    if (!warnedNoCamera_)
        engine::logWarning("mySwipeTest on " + gameObject().name() + ": no main camera, yaw 0");
    warnedNoCamera_ = true;
    return 0.0f;
}

void mySwipeTest::update() {
    for (const engine::Touch& touch : input().touches()) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                isSwipe = true;
                fingerStartTime = static_cast<float>(time().time);
                fingerStartPos = touch.position;
                break;
            // The braces give held its own scope; without them the jumps to the later cases would
            // cross its initialisation, which does not compile.
            case engine::TouchPhase::Ended: {
                swipeVector = touch.position - fingerStartPos;
                const float held = static_cast<float>(time().time) - fingerStartTime;
                if (isSwipe && held < maxSwipeTime && swipeVector.length() > minSwipeDist) {
                    if (engine::GameObject* indicator = directrionIndication.get()) {
                        // Screen y grows upward; the indicator turns about the world up axis.
                        const float angle =
                            std::atan2(-swipeVector.y, swipeVector.x) * 180.0f / 3.1415927f;
                        // The 90 degrees line an upward swipe up with the camera: it gives angle
                        // -90, so the yaw equals the camera's, while a swipe to the right gives 0,
                        // so the yaw is the camera's plus 90.
                        indicator->transform().setEulerAngles(
                            {0.0f, mainCameraYaw() + 90.0f + angle, 0.0f});
                    }
                }
                break;
            }
            case engine::TouchPhase::Canceled:
                isSwipe = false;
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

void mySwipeTest::onGUI(engine::DebugGui& gui) {
    const engine::DeviceInfo& device = engine().device();
    char label[64];
    // snprintf cuts the text at 63 characters, so extreme values cannot overrun the buffer.
    std::snprintf(label, sizeof label, "(%.1f, %.1f)", static_cast<double>(swipeVector.x),
                  static_cast<double>(swipeVector.y));
    gui.label({static_cast<float>(device.screenWidth / 2),
               static_cast<float>(device.screenHeight / 2), 100.0f, 20.0f},
              label);
}

void mySwipeTest::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("fingerStartTime", fingerStartTime);
    fields.add("fingerStartPos", fingerStartPos);
    fields.add("isSwipe", isSwipe);
    fields.add("minSwipeDist", minSwipeDist);
    fields.add("maxSwipeTime", maxSwipeTime);
    fields.add("swipeVector", swipeVector);
}

}  // namespace velmora
