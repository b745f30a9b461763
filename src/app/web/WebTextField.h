#pragma once
// The phone's on-screen keyboard for the game's text fields (the player's name), web
// build. The page has an invisible text box (#typing in web/index.html); it takes the
// keyboard while one of the game's InputFields is being edited:
//   - a tap that lands on a text field focuses the box at once, inside the browser's
//     touch handler (phones open their keyboard only for a focus made there);
//   - while a field is focused, whatever the box holds after each change (typing, a
//     suggestion, autocorrection) becomes the field's text, cut to the field's limit;
//   - Enter or closing the keyboard ends the editing, and a field that stops editing
//     (a tap elsewhere) closes the keyboard.
// A desktop browser's keyboard goes through the same box, so typing never arrives twice.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace velmora::engine {
class Engine;
class InputField;
}  // namespace velmora::engine

namespace velmora::web {

class WebTextField {
public:
    // Hooks itself to the page's text box; one per page.
    explicit WebTextField(engine::Engine& engine);
    ~WebTextField();
    WebTextField(const WebTextField&) = delete;
    WebTextField& operator=(const WebTextField&) = delete;

    // Inside the browser's handler of a finger lift or click at `screen` (game pixels):
    // opens the keyboard when a text field is there.
    void pointerReleased(engine::Vec2 screen);
    // Before the engine's frame: hands over what was typed and a finished edit.
    void beforeFrame();
    // After the engine's frame: follows which field is being edited.
    void afterFrame();
    // The page's text box has the keyboard.
    static bool typing();

    // From the page: the box now holds `text`; the editing was finished.
    void typed(std::string text) { pendingText_ = std::move(text); }
    void finished() { pendingFinish_ = true; }
    static WebTextField* current() { return current_; }

private:
    engine::InputField* focusedField() const;

    engine::Engine& engine_;
    engine::Ref<engine::InputField> editing_;
    std::optional<std::string> pendingText_;
    bool pendingFinish_ = false;
    // Frame in which a tap opened the box (it waits a few frames for the field to focus).
    std::int64_t openedAtFrame_ = -1000;
    static WebTextField* current_;
};

}  // namespace velmora::web
