#pragma once
// One touch gesture on the draggable shot control, as GestureControl reports it: where the
// finger went down and is now (screen pixels, origin bottom left, y up), the swipe vector
// between them, its direction and how long the finger has been down (real seconds).
//
// Direction: None while the swipe vector is no longer than the swipe threshold; otherwise
// one of eight 45-degree sectors centred on the axes and diagonals, by the angle of the
// vector counter-clockwise from +x. Each sector holds its clockwise edge: Right is
// [-22.5, 22.5) degrees, UpRight [22.5, 67.5), Up [67.5, 112.5), UpLeft [112.5, 157.5),
// Left [157.5, 180] and [-180, -157.5), DownLeft [-157.5, -112.5), Down [-112.5, -67.5),
// DownRight [-67.5, -22.5). There is no dead zone between sectors; Other is only given for
// a vector that is not a number (a broken touch position).
#include <string_view>

#include "platform/Math.h"

namespace velmora::engine {

enum class SwipeDirection {
    None,
    Left,
    Right,
    Up,
    Down,
    UpLeft,
    UpRight,
    DownLeft,
    DownRight,
    Other
};

// The direction's name: "None", "Left", "Right", "Up", "Down", "UpLeft", "UpRight",
// "DownLeft", "DownRight" or "Other".
std::string_view swipeDirectionName(SwipeDirection direction);
// The direction of `swipeVector` (pixels) for a swipe threshold of `thresholdPixels`.
SwipeDirection classifySwipe(Vec2 swipeVector, float thresholdPixels);

struct Gesture {
    // The finger's id, or -1 for the mouse.
    int pointerId = -1;
    Vec2 startPosition{};
    Vec2 position{};
    // position - startPosition, pixels.
    Vec2 swipeVector{};
    SwipeDirection direction = SwipeDirection::None;
    // Real seconds since the finger went down (runs while the game is paused).
    float timeHeld = 0.0f;
    // The finger has travelled past the threshold at some point of this touch.
    bool isSwipe = false;
    // The finger is still down.
    bool held = false;

    std::string_view directionName() const { return swipeDirectionName(direction); }
    // Angle of the swipe vector in degrees, counter-clockwise from +x, in (-180, 180].
    float angleDegrees() const;
};

}  // namespace velmora::engine
