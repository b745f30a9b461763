#pragma once
// The touch-gesture layer of the draggable shot control. Put it on the control's object
// (which needs a RectTransform and a raycast-target graphic). While a press that began on
// the control is held, the control follows the finger (its anchoredPosition moves by the
// finger's travel, converted to canvas units) and the gesture is tracked: swipe vector,
// direction (see Gesture.h), time held in real seconds. It is a swipe once the finger has
// travelled more than `swipeThreshold` pixels from where it went down.
//
// Moments, each calling the scene-wired named operations first, then gesture listeners:
//   onPress      - the finger went down on the control (ChangeColor, TimePressed);
//   onSwipe      - on each frame the finger moved while the touch is a swipe, including
//                  the lift frame when it moved (DisplaySwipeAngle);
//   onLongPress  - once, when held `longPressSeconds` without having become a swipe;
//   onRelease    - the finger lifted (or the touch was cancelled), wherever it is
//                  (resetPosition).
// The control stays where the finger left it; putting it back is the release operation's
// business. Hiding the control mid-press drops the gesture without a release.
//
// Reading the gesture: a named operation takes no gesture argument, so it reads
// currentGesture() of the control (it is the gesture of the moment being called and stays
// readable until the next press); a persistent listener made with addPersistentWithValue
// gets the control's object (GameObject*) as its argument; C++ code may add listeners
// that receive the Gesture itself.
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace velmora::engine {

class GestureControl : public Behaviour, public PointerHandler {
    VELMORA_COMPONENT(GestureControl)
public:
    PointerHandler* asPointerHandler() final { return this; }
    const PointerHandler* asPointerHandler() const final { return this; }

public:
    // A tap wobbles a few pixels; 50 px (about 8 mm on a 160 dpi phone) is a deliberate
    // flick of the thumb, and the same travel the game's swipe indicator asks for.
    static constexpr float kSwipeThresholdPixels = 50.0f;
    // Long enough that a quick flick never counts as a long press.
    static constexpr float kLongPressSeconds = 0.5f;

    enum class Moment { Press, Swipe, LongPress, Release };
    using Listener = std::function<void(const Gesture&)>;

    GestureControl() = default;
    // A copy keeps the settings and the named operations, not listeners or a gesture.
    GestureControl(const GestureControl& o)
        : Behaviour(o),
          PointerHandler(o),
          swipeThreshold(o.swipeThreshold),
          longPressSeconds(o.longPressSeconds),
          followFinger(o.followFinger),
          onPress(o.onPress),
          onSwipe(o.onSwipe),
          onLongPress(o.onLongPress),
          onRelease(o.onRelease) {}

    float swipeThreshold = kSwipeThresholdPixels;
    float longPressSeconds = kLongPressSeconds;
    // Move the control with the finger.
    bool followFinger = true;
    UiEvent onPress;
    UiEvent onSwipe;
    UiEvent onLongPress;
    UiEvent onRelease;

    // Calls `listener` with the gesture at each `moment`, after the named operations.
    void addGestureListener(Moment moment, Listener listener);
    const Gesture& currentGesture() const { return gesture_; }
    bool isHeld() const { return gesture_.held; }

    bool handlesPress() const override { return true; }
    bool handlesDrag() const override { return true; }
    bool usesDragThreshold() const override { return false; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerHeld(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;
    void exposeFields(Fields& fields) override;

private:
    void track(Vec2 position);
    void fire(Moment moment);

    Gesture gesture_{};
    double startTime_ = 0.0;
    Vec2 startAnchored_{};
    bool longPressFired_ = false;
    std::vector<std::pair<Moment, Listener>> listeners_;
};

}  // namespace velmora::engine
