#pragma once
// One reading of a gamepad in the standard layout both GLFW and the browser use: the face
// buttons by where they sit (south is A / Cross, east B / Circle, west X / Square, north
// Y / Triangle), start, the d-pad, and the left stick (-1..1, x right, y down, as both
// report it).
#include <array>

namespace velmora::frontend {

struct PadState {
    enum Button { South, East, West, North, Start, Up, Down, Left, Right, kButtonCount };

    bool connected = false;
    float leftX = 0.0f;
    float leftY = 0.0f;
    std::array<bool, kButtonCount> buttons{};

    bool operator==(const PadState&) const = default;
};

}  // namespace velmora::frontend
