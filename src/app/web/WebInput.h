#pragma once
// The browser's touches, mouse and keys into the engine's input queue (web build).
//
// Touch: every finger on the canvas becomes an engine touch with a small finger id of its
// own (the lowest free one from kFirstFinger, never the mouse's or the keyboard
// shortcuts'); the engine's user interface follows one finger per press, so a second
// finger never drags the shot control away from the first. Touch handlers cancel the
// browser's default action, which also stops Chromium from sending the mouse events it
// would make from the touch; mouse events arriving soon after a touch are dropped as well,
// so a tap is never counted twice.
// Mouse, keys and typed text go through the desktop's InputMapper, so they act as in the
// desktop window (the primary button plays finger 0; a drag keeps going outside the
// canvas); DOM key names become the engine's ("a", "space", "left", "backspace"). While
// the page's text box has the keyboard (WebTextField), keys are left to it. The first
// gamepad in the standard layout (the Gamepad API) is read at each flush and handed to the
// mapper too, which passes changed readings to the page's PadControls.
// Positions are game pixels: the canvas's drawing buffer, origin bottom left, y up.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "frontend/input/InputMapper.h"
#include "platform/Math.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;

namespace velmora::engine {
class Input;
}

namespace velmora::web {

class WebInput {
public:
    // Mouse events this soon after a touch (seconds) are the browser's copies of it.
    static constexpr double kTouchMouseGuardSeconds = 1.0;
    // Fingers get ids from here up: 0 is the mouse's (InputMapper::kMouseFinger).
    static constexpr int kFirstFinger = 1;

    // Queues into `input` (which must outlive this object) from now on.
    explicit WebInput(engine::Input& input);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Called inside the browser's handler of a finger lift or button release (where a page
    // may still open the on-screen keyboard), with the game-pixel position.
    void setReleaseListener(std::function<void(engine::Vec2)> listener) {
        onRelease_ = std::move(listener);
    }
    // Whether a key press should be left to the page (the text box is being typed into).
    void setTypingCheck(std::function<bool()> typing) { typing_ = std::move(typing); }

    // Hands the mouse, keys and text of the last frame to the engine (touches go at once).
    void flush();
    frontend::InputMapper& mapper() { return mapper_; }

    // The engine's name of a DOM key value ("ArrowLeft" -> "left", "A" -> "a"); empty for
    // keys the game has no name for.
    static std::string keyName(const std::string& domKey);

    // Browser callbacks (registered by the constructor).
    bool touch(int eventType, const EmscriptenTouchEvent& e);
    bool mouse(int eventType, const EmscriptenMouseEvent& e);
    bool key(int eventType, const EmscriptenKeyboardEvent& e);
    void windowBlurred();

private:
    engine::Vec2 fromCss(double cssX, double cssY) const;
    void updateSizes();
    int fingerFor(long identifier, bool begin);
    void releaseEverything();

    engine::Input& input_;
    frontend::InputMapper mapper_;
    std::function<void(engine::Vec2)> onRelease_;
    std::function<bool()> typing_;
    std::map<long, int> fingers_;
    std::set<std::string> heldKeys_;
    double lastTouchSeconds_ = -1e9;
};

}  // namespace velmora::web
