/*
 * Names swipe directions and sorts a swipe vector into one of them by length first and angle
 * second.
 */
#include "platform/ui/Gesture.h"

#include <cmath>

namespace velmora::engine {

std::string_view swipeDirectionName(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::None:
            return "None";
        case SwipeDirection::Left:
            return "Left";
        case SwipeDirection::Right:
            return "Right";
        case SwipeDirection::Up:
            return "Up";
        case SwipeDirection::Down:
            return "Down";
        case SwipeDirection::UpLeft:
            return "UpLeft";
        case SwipeDirection::UpRight:
            return "UpRight";
        case SwipeDirection::DownLeft:
            return "DownLeft";
        case SwipeDirection::DownRight:
            return "DownRight";
        case SwipeDirection::Other:
            return "Other";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "Other";
}

SwipeDirection classifySwipe(Vec2 swipeVector, float thresholdPixels) {
    // Has to come first: a NaN would slip past the length test and make the cast to int undefined.
    if (!std::isfinite(swipeVector.x) || !std::isfinite(swipeVector.y))
        return SwipeDirection::Other;
    // A swipe exactly as long as the threshold is still None, and so is a zero vector at threshold
    // 0.
    if (swipeVector.length() <= thresholdPixels) return SwipeDirection::None;
    const double degrees =
        std::atan2(static_cast<double>(swipeVector.y), static_cast<double>(swipeVector.x)) *
        (180.0 / 3.14159265358979323846);
    // Sector k covers [45k - 22.5, 45k + 22.5) degrees, k = 0 being +x.
    const int k = static_cast<int>(std::floor((degrees + 22.5) / 45.0));
    // Ordered counter-clockwise from +x to match k, unlike the enum's own order.
    static constexpr SwipeDirection kSectors[8] = {
        SwipeDirection::Right,  SwipeDirection::UpRight,   SwipeDirection::Up,
        SwipeDirection::UpLeft, SwipeDirection::Left,      SwipeDirection::DownLeft,
        SwipeDirection::Down,   SwipeDirection::DownRight,
    };
    // k can be negative, and % keeps the sign. For (-10, -10) the angle is -135, k is floor(-2.5)
    // = -3, and the wrap gives 5, DownLeft. Angles 180 and -180 give 4 and -4, both Left.
    return kSectors[((k % 8) + 8) % 8];
}

// A zero vector gives 0 degrees, the same as a swipe straight right, so check the direction for
// None first.
float Gesture::angleDegrees() const { return std::atan2(swipeVector.y, swipeVector.x) * kRad2Deg; }

}  // namespace velmora::engine
