#pragma once
// Turns a window's pointer, key and text events into the engine's input queue, the same
// way for the desktop window and the browser canvas. Window coordinates (origin top left,
// y down, in window units) become screen pixels (origin bottom left, y up, framebuffer
// pixels). The primary mouse button acts as one touch (finger 0), so the shot control's
// drag and swipe work with a mouse, and all three buttons also reach the engine as mouse
// buttons (the free-look camera). Moves are merged: at most one per frame reaches the
// engine, at the latest position, so a fast mouse never lags behind. A gamepad's readings
// come in too; only changed ones go on, to the pad listener (PadControls).
#include <functional>
#include <string>
#include <vector>

#include "frontend/input/PadState.h"
#include "platform/Math.h"

namespace velmora::engine {
class Input;
}

namespace velmora::frontend {

class InputMapper {
public:
    // The touch finger the primary mouse button plays.
    static constexpr int kMouseFinger = 0;

    // Window size in window units and the framebuffer's in pixels (they differ on high-DPI
    // screens).
    void setSizes(int windowWidth, int windowHeight, int framebufferWidth, int framebufferHeight);

    void pointerMoved(double windowX, double windowY);
    void pointerButton(int button, bool down);
    // Keys by the engine's lower-case names ("b", "space", "left"); `repeat` for a held key's
    // auto-repeat.
    void key(const std::string& name, bool down, bool repeat = false);
    void text(char32_t codepoint);
    // The pointer left the window or the window lost focus: lift whatever is held.
    void cancel();
    // This frame's reading of the gamepad; one equal to the last is dropped.
    void pad(const PadState& state);

    // Queues what came since the last flush into `input`.
    void flush(engine::Input& input);
    // Called with each key going down, as it is flushed (keyboard shortcuts listen here).
    void setKeyListener(std::function<void(const std::string&)> listener) {
        keyListener_ = std::move(listener);
    }

    // Called with each changed gamepad reading, as it is flushed.
    void setPadListener(std::function<void(const PadState&)> listener) {
        padListener_ = std::move(listener);
    }

    engine::Vec2 pointerPixels() const { return pointer_; }
    bool primaryHeld() const { return held_[0]; }

    // UTF-8 bytes of a code point (nothing for surrogates and values past U+10FFFF).
    static std::string utf8(char32_t codepoint);

private:
    engine::Vec2 toPixels(double x, double y) const;

    enum class Kind { Move, Button, Key, Text, Pad };
    struct Event {
        Kind kind = Kind::Move;
        int button = 0;
        bool down = false;
        std::string text;
        PadState pad{};
    };
    std::vector<Event> pending_;
    engine::Vec2 pointer_{};
    engine::Vec2 flushedPointer_{};
    bool held_[3] = {false, false, false};
    double scaleX_ = 1.0, scaleY_ = 1.0;
    int framebufferHeight_ = 720;
    std::function<void(const std::string&)> keyListener_;
    std::function<void(const PadState&)> padListener_;
    PadState lastPad_{};
};

}  // namespace velmora::frontend
