#pragma once
// What a gamepad's readings mean to the game, frame by frame, with no engine in sight:
//   left stick   pushed out and let go back to the centre: a swipe on the shot control, at
//                the angle of the furthest push (degrees counter-clockwise from the screen's
//                x axis, y up, as a finger's swipe); each push out also moves a menu's
//                focus one step
//   d-pad        moves a menu's focus one step per press
//   A (south)    presses the focused button, or else the straight shot
//   X (west)     the left shot;  B (east) the right shot
//   start        pause
// Buttons act when they go down; a pad that disconnects lets go of everything.
#include <string>
#include <vector>

#include "frontend/input/PadState.h"

namespace velmora::frontend {

class PadMapper {
public:
    // The stick counts as pushed out past this much of its travel, and as back at the
    // centre below the second (a gap between them, so a trembling thumb does not flick).
    static constexpr float kPushed = 0.6f;
    static constexpr float kCentred = 0.25f;

    struct Action {
        enum Kind { Shot, Swipe, Pause, Focus, Press };
        Kind kind = Shot;
        std::string shot;        // Shot: "left", "straight" or "right"
        float angleDeg = 0.0f;   // Swipe
        int dx = 0, dy = 0;      // Focus: one step, screen directions (y up)
        bool fromStick = false;  // Focus: moved by the stick, not the d-pad
    };

    // The actions of a new reading. `focusHeld`: a menu button has the focus, so A presses
    // it instead of shooting.
    std::vector<Action> update(const PadState& state, bool focusHeld);

private:
    PadState last_{};
    bool pushed_ = false;
    float pushX_ = 0.0f, pushY_ = 0.0f;  // the furthest push of this flick
};

}  // namespace velmora::frontend
