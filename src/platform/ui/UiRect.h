#pragma once
// An axis-aligned rectangle of the user interface: its bottom-left corner and its size.
// The unit is the caller's (screen pixels or canvas units); the origin is bottom left, y up.
#include <algorithm>

#include "platform/Math.h"

namespace velmora::engine {

struct UiRect {
    Vec2 min{};
    Vec2 size{};

    constexpr Vec2 max() const { return min + size; }
    constexpr Vec2 center() const { return min + size * 0.5f; }
    constexpr float width() const { return size.x; }
    constexpr float height() const { return size.y; }
    // True when `p` lies inside or on the border.
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    // The same rectangle with a non-negative size (a mirrored scale flips the corners).
    constexpr UiRect normalized() const {
        UiRect r = *this;
        if (r.size.x < 0.0f) {
            r.min.x += r.size.x;
            r.size.x = -r.size.x;
        }
        if (r.size.y < 0.0f) {
            r.min.y += r.size.y;
            r.size.y = -r.size.y;
        }
        return r;
    }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace velmora::engine
