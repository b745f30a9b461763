#pragma once
// Plays a finger or a mouse on the screen interface for scenario scripts: presses a button
// by name, taps and swipes on a named screen element. Everything goes through the engine's
// input queue, so the interface's own hit testing decides what is hit, as for a player.
// Screen pixels, origin bottom left, y up; one frame is 1/60 s.
#include <string>

#include "platform/Math.h"

namespace velmora::engine {
class GameObject;
}

namespace velmora::headless {

class HeadlessSession;

class UiDriver {
public:
    explicit UiDriver(HeadlessSession& session) : session_(&session) {}

    // Why the button `object` cannot be pressed now (empty when it can): not a button,
    // hidden, or not interactable.
    std::string whyNotPressable(const engine::GameObject& object) const;
    // Pointer down at the button's centre, one frame, pointer up, one frame.
    void press(const engine::GameObject& object);
    // Touch down at the element's centre, one frame, touch up, one frame.
    void tap(const engine::GameObject& object);
    // A touch drag from the element's centre, `angleDeg` counter-clockwise from the screen's
    // x axis, `lengthPx` long, spread over `seconds` at 60 frames per second: down, the moves
    // (at least one), up at the end point; each a frame.
    void swipe(const engine::GameObject& object, double angleDeg, double lengthPx, double seconds);

    // Why `object` has no place on the screen (empty when it has one).
    std::string whyNoScreenPlace(const engine::GameObject& object) const;

private:
    // Centre of the element on screen, as the user interface computes it.
    engine::Vec2 screenCentre(const engine::GameObject& object) const;

    HeadlessSession* session_ = nullptr;
};

}  // namespace velmora::headless
