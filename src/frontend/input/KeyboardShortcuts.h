#pragma once
// Keys that press on-screen buttons, for playing with a keyboard: a shortcut taps the
// first of its buttons (found by object name) that is showing, with a touch at the
// button's centre on a finger of its own, so the interface's own hit testing decides, as
// for a thumb: a covered or hidden button is not pressed, a disabled one does nothing.
// Shortcuts rest while a text field is being edited, so typing a name never shoots.
//
// The defaults (also in the README):
//   a, left arrow, 1   the left shot ("shootLeft")
//   s, up arrow, 2     the straight shot ("shootStraight")
//   d, right arrow, 3  the right shot ("shootRight")
//   p, escape          pause ("pauseButton", "PauseButton" or "pause", the first shown)
// Every key also reaches the engine as itself (F3 switches the match's developer overlay,
// and with it showing "b" launches a test shuttle).
// While the swipe control is the shot control (the shot buttons hidden), a shot key swipes
// the control instead, in the direction that makes the same shot: up-right left, up
// straight, up-left right.
#include <string>
#include <vector>

namespace velmora::engine {
class Engine;
}

namespace velmora::frontend {

class KeyboardShortcuts {
public:
    // The finger the shortcut taps play (the mouse plays finger 0).
    static constexpr int kShortcutFinger = 7;

    // The swipe's length in pixels: well past the control's swipe threshold.
    static constexpr float kSwipePixels = 90.0f;

    struct Binding {
        std::vector<std::string> keys;
        std::vector<std::string> buttons;  // object names, the first showing one is tapped
        // When none of them shows: the control swiped instead (empty for none), and the
        // swipe's angle in degrees counter-clockwise from the screen's x axis, y up.
        std::string swipeControl;
        float swipeAngleDeg = 0.0f;
    };

    KeyboardShortcuts();
    const std::vector<Binding>& bindings() const { return bindings_; }

    // A key went down: taps its button when one is showing (down this frame, up the
    // next, as the engine spreads them), or else swipes its control when that shows. True
    // when a tap or a swipe was queued.
    bool keyDown(const std::string& key, engine::Engine& engine) const;
    // Swipes the first showing object called `control` from its centre, kSwipePixels at
    // `angleDeg` (counter-clockwise from the screen's x axis, y up); false when none shows.
    static bool swipe(const std::string& control, float angleDeg, engine::Engine& engine);
    // Whether an object of that name is showing on the interface.
    static bool showing(const std::string& name, engine::Engine& engine);

private:
    std::vector<Binding> bindings_;
};

}  // namespace velmora::frontend
