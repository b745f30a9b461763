#pragma once
// A gamepad playing the game through its screen, as the keyboard shortcuts do: each new
// reading goes through the PadMapper and its actions become taps and swipes of the
// interface. The shot buttons press as their keys do ("a", "s", "d": the showing shot
// button, or the swipe control swiped the same way); a stick flick swipes the shot
// control "shootBtn" at the flick's angle when it shows; start presses pause ("p"); the
// d-pad, and the stick away from a match, move a MenuFocus that A presses.
#include "frontend/input/KeyboardShortcuts.h"
#include "frontend/input/MenuFocus.h"
#include "frontend/input/PadMapper.h"
#include "frontend/input/PadState.h"

namespace velmora::engine {
class Engine;
}

namespace velmora::frontend {

class PadControls {
public:
    // The swipe control a flick swipes.
    static constexpr const char* kSwipeControl = "shootBtn";

    // A new reading of the pad (the input mapper hands one over when it changed).
    void padChanged(const PadState& state, engine::Engine& engine);

    // After each frame: the focus lets go of a button whose screen closed, so no tint
    // stays behind on it.
    void afterFrame(engine::Engine& engine) { focus_.refresh(engine); }

    const MenuFocus& focus() const { return focus_; }

private:
    PadMapper mapper_;
    MenuFocus focus_;
    KeyboardShortcuts shortcuts_;
};

}  // namespace velmora::frontend
