#pragma once
// A focus that moves between the buttons a menu shows, for playing with a gamepad: one
// step at a time to the nearest button in the direction asked, and a press taps the
// focused button at its centre on a finger of its own, so the interface's hit testing
// decides as for a thumb. Only buttons a thumb could press count: showing, interactable
// and not covered by another piece of the interface. The focused button stands out a size
// larger and tinted warm; the focus lets go once its button stops counting (its screen
// closed), and the button gets its look back.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace velmora::engine {
class Engine;
}  // namespace velmora::engine

namespace velmora::frontend {

class MenuFocus {
public:
    // The finger a press plays (the mouse plays 0, the keyboard shortcuts 7).
    static constexpr int kFocusFinger = 8;
    // Multiplied into the focused button's colour, and its size.
    static constexpr engine::Color kFocusTint{1.0f, 0.92f, 0.7f, 1.0f};
    static constexpr float kFocusScale = 1.12f;

    // The button to go to from `current` (an index into `centres`, -1 for none) one step
    // toward (dx, dy) (screen directions, y up): the nearest ahead, a sideways offset
    // counting twice. With no current button, the top left one. -1 when `centres` is empty;
    // `current` when nothing is ahead.
    static int step(const std::vector<engine::Vec2>& centres, int current, int dx, int dy);

    // Moves the focus one step (takes the first button when there is none yet).
    void move(int dx, int dy, engine::Engine& engine);
    // Taps the focused button; false when there is none.
    bool press(engine::Engine& engine);
    // Lets go of a button that no longer counts; call once a frame.
    void refresh(engine::Engine& engine);
    // A button has the focus.
    bool held() const { return focused_.get() != nullptr; }
    engine::GameObject* focused() const { return focused_.get(); }

private:
    void focus(engine::GameObject* button);

    engine::Ref<engine::GameObject> focused_;
    engine::Color restoreColor_{};
    engine::Vec3 restoreScale_{};
};

}  // namespace velmora::frontend
