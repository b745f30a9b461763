/*
 * Turns the pointer events of one press into a gesture record and calls handlers at its key
 * moments. A press resets the record, later events refresh it through track(), and fire() then
 * runs the wired operation followed by the listeners. Held, drag and release events are ignored
 * unless a press has set the held flag.
 */
#include "platform/ui/GestureControl.h"

#include <exception>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"

namespace velmora::engine {

void GestureControl::addGestureListener(Moment moment, Listener listener) {
    if (listener) listeners_.emplace_back(moment, std::move(listener));
}

void GestureControl::track(Vec2 position) {
    gesture_.position = position;
    gesture_.swipeVector = position - gesture_.startPosition;
    gesture_.direction = classifySwipe(gesture_.swipeVector, swipeThreshold);
    // Set and not cleared here, so a finger that returns to its start still counts as swiping
    // although the direction is None again.
    if (gesture_.direction != SwipeDirection::None) gesture_.isSwipe = true;
    gesture_.timeHeld = static_cast<float>(time().realtimeSinceStartup - startTime_);
}

void GestureControl::fire(Moment moment) {
    UiEvent* event = moment == Moment::Press       ? &onPress
                     : moment == Moment::Swipe     ? &onSwipe
                     : moment == Moment::LongPress ? &onLongPress
                                                   : &onRelease;
    event->invoke(&gameObject());
    // Copied after the wired operation has run, so its changes are seen. Copying gesture and list
    // lets a listener add another or start a new gesture without upsetting this loop.
    const Gesture snapshot = gesture_;
    const auto listeners = listeners_;
    for (const auto& [m, fn] : listeners) {
        if (m != moment) continue;
        try {
            fn(snapshot);
        } catch (const std::exception& e) {
            logError("exception in a gesture listener of " + gameObject().name() + ": " + e.what());
        }
    }
}

void GestureControl::onPointerDown(const PointerEvent& e) {
    gesture_ = Gesture{};
    gesture_.pointerId = e.pointerId;
    gesture_.startPosition = e.position;
    gesture_.held = true;
    startTime_ = time().realtimeSinceStartup;
    longPressFired_ = false;
    if (const RectTransform* rt = gameObject().getComponent<RectTransform>())
        startAnchored_ = rt->anchoredPosition;
    // Needs the start position and start time set above, since travel and time held are measured
    // from them.
    track(e.position);
    fire(Moment::Press);
}

void GestureControl::onPointerHeld(const PointerEvent& e) {
    if (!gesture_.held) return;
    track(e.position);
    if (!longPressFired_ && !gesture_.isSwipe && gesture_.timeHeld >= longPressSeconds) {
        longPressFired_ = true;
        fire(Moment::LongPress);
    }
}

void GestureControl::onDrag(const PointerEvent& e) {
    if (!gesture_.held) return;
    // Adds the whole travel to the position stored at the press, so rounding does not build up
    // from drag to drag.
    if (RectTransform* rt = gameObject().getComponent<RectTransform>(); rt && followFinger)
        rt->anchoredPosition =
            startAnchored_ + rt->screenDeltaToAnchored(e.position - gesture_.startPosition);
    track(e.position);
    if (gesture_.isSwipe) fire(Moment::Swipe);
}

void GestureControl::onPointerUp(const PointerEvent& e) {
    if (!gesture_.held) return;
    track(e.position);
    // Cleared before firing, so release handlers already see the control as not held.
    gesture_.held = false;
    fire(Moment::Release);
}

void GestureControl::onDisable() { gesture_.held = false; }

void GestureControl::exposeFields(Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("swipeThreshold", swipeThreshold);
    fields.add("longPressSeconds", longPressSeconds);
    fields.add("followFinger", followFinger);
}

}  // namespace velmora::engine
