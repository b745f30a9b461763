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
// Every key also reaches the engine as itself ("b" launches the test shuttle).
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

    struct Binding {
        std::vector<std::string> keys;
        std::vector<std::string> buttons;  // object names, the first showing one is tapped
    };

    KeyboardShortcuts();
    const std::vector<Binding>& bindings() const { return bindings_; }

    // A key went down: taps its button when one is showing (down this frame, up the
    // next, as the engine spreads them). True when a tap was queued.
    bool keyDown(const std::string& key, engine::Engine& engine) const;

private:
    std::vector<Binding> bindings_;
};

}  // namespace velmora::frontend
