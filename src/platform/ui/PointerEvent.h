#pragma once
// One pointer event as the user-interface system hands it to elements: where the pointer
// is, where it went down, how far it moved since the last event. Screen pixels, origin
// bottom left, y up.
#include "platform/Math.h"

namespace velmora::engine {

struct PointerEvent {
    // The finger's id, or -1 for the mouse.
    int pointerId = -1;
    Vec2 position{};
    Vec2 pressPosition{};
    // Movement since the previous event of this press.
    Vec2 delta{};
    // The pointer is over the element that got the pointer down (topmost there).
    bool overPressTarget = false;
    // The touch was cancelled by the system rather than lifted.
    bool cancelled = false;
};

}  // namespace velmora::engine
