// Browser touches, mouse and keys into the engine's input queue.
#include "app/web/WebInput.h"

#include <emscripten/emscripten.h>  // Required for: EM_JS, EMSCRIPTEN_KEEPALIVE
#include <emscripten/html5.h>       // Required for: emscripten_set_*_callback, event structs

#include <algorithm>  // Required for: std::any_of
#include <cctype>     // Required for: std::tolower, std::isalnum

#include "app/web/WebPage.h"
#include "frontend/input/KeyboardShortcuts.h"
#include "frontend/input/MenuFocus.h"
#include "platform/Input.h"

// The JavaScript below is no C++ for the formatter.
// clang-format off
// Where the canvas is on the page: left, top, width and height in CSS pixels.
EM_JS(void, velmora_canvas_rect, (double* out), {
    var canvas = Module['canvas'];
    var r = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 0, height : 0};
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});
// The first gamepad in the standard layout, read into `out`: connected, left x and y, then the
// buttons south, east, west, north, start, up, down, left, right (1 pressed). Nothing connected
// (or no Gamepad API) reads connected 0.
EM_JS(void, velmora_read_pad, (float* out), {
    for (var i = 0; i < 12; ++i) HEAPF32[(out >> 2) + i] = 0;
    var pads = (typeof navigator !== 'undefined' && navigator.getGamepads) ? navigator.getGamepads() : [];
    for (var p = 0; p < pads.length; ++p) {
        var pad = pads[p];
        // The list may have empty slots. A pad in another layout is passed over because the button
        // numbers below have a fixed meaning only in the standard one.
        if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
        // Standard-layout button numbers in the order `out` wants them. The entry at b = 4 is
        // button 9 (start), which lands in out[3 + 4] = out[7]; the last, b = 8, fills out[11],
        // the end of the twelve floats cleared above.
        var order = [0, 1, 2, 3, 9, 12, 13, 14, 15];
        HEAPF32[out >> 2] = 1;
        HEAPF32[(out >> 2) + 1] = pad.axes.length > 0 ? pad.axes[0] : 0;
        HEAPF32[(out >> 2) + 2] = pad.axes.length > 1 ? pad.axes[1] : 0;
        for (var b = 0; b < order.length; ++b) {
            var button = pad.buttons[order[b]];
            // A pad with fewer buttons than the layout names reads the missing ones as not
            // pressed.
            HEAPF32[(out >> 2) + 3 + b] = button && button.pressed ? 1 : 0;
        }
        // The first usable pad wins; the others are not merged into it.
        return;
    }
});
// clang-format on

namespace velmora::web {

namespace {

using engine::TouchPhase;
using engine::Vec2;

// The result goes back to the browser: EM_TRUE cancels the event's default action, EM_FALSE lets
// the page carry on with it. The mouse and key handlers follow the same rule.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    return static_cast<WebInput*>(self)->touch(type, *e) ? EM_TRUE : EM_FALSE;
}
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    return static_cast<WebInput*>(self)->mouse(type, *e) ? EM_TRUE : EM_FALSE;
}
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    return static_cast<WebInput*>(self)->key(type, *e) ? EM_TRUE : EM_FALSE;
}
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebInput*>(self)->windowBlurred();
    return EM_FALSE;
}

double nowSeconds() { return emscripten_get_now() / 1000.0; }

// Engine pointer button of a DOM button (0 main, 1 middle, 2 secondary); -1 for others.
int engineButton(unsigned short domButton) {
    // The two numberings swap the last two buttons: DOM 2 (secondary) is engine 1 and DOM 1
    // (middle) is engine 2. Back and forward buttons give -1, which mouse() ignores as presses.
    switch (domButton) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 1:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

WebInput::WebInput(engine::Input& input) : input_(input) {
    // Before the handlers are set, so the mapper knows the canvas's size when the first event
    // comes.
    updateSizes();
    const char* canvas = WebPage::kCanvas;
    // The browser keeps the bare `this` as user data, so the object must stay at its address until
    // the destructor takes the handlers off.
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    // Down on the canvas; moves and the release anywhere, so a drag may leave it.
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    // Keys are listened for on the window, so they arrive without the canvas having the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
}

WebInput::~WebInput() {
    const char* canvas = WebPage::kCanvas;
    // A null callback removes the handler. Each one set in the constructor needs its line here,
    // with the same target, or a late event would call into a destroyed object.
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// Scales canvas-relative CSS pixels to game pixels and turns y over, as the game counts from the
// bottom. On a canvas of 400 x 200 CSS pixels with 800 x 400 real ones, (100, 50) becomes (200,
// 400 - 100) = (200, 300).
Vec2 WebInput::fromCss(double cssX, double cssY) const {
    int width = 1;
    int height = 1;
    WebPage::canvasPixels(width, height);
    const Vec2 css = WebPage::canvasCssSize();
    // A canvas without a size yet would divide by zero; it scales by 1 instead.
    const double sx = css.x > 0 ? width / static_cast<double>(css.x) : 1.0;
    const double sy = css.y > 0 ? height / static_cast<double>(css.y) : 1.0;
    return {static_cast<float>(cssX * sx), static_cast<float>(height - cssY * sy)};
}

// Gives a browser touch its engine finger. The browser's identifiers may be any numbers, so each
// is tied to the lowest free finger from kFirstFinger up and keeps it until touch() or
// releaseEverything() drops the entry. An identifier already known returns its finger even when
// `begin` is true.
int WebInput::fingerFor(long identifier, bool begin) {
    const auto it = fingers_.find(identifier);
    if (it != fingers_.end()) return it->second;
    // A move or an end whose start is not on record, such as one cancelled when the window lost
    // the focus, gets no finger, and touch() skips it.
    if (!begin) return -1;
    int id = kFirstFinger;
    const auto taken = [&](int candidate) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& f) { return f.second == candidate; });
    };
    // Besides the fingers in use, this steps over the two that keyboard shortcuts and menu focus
    // use for their own touches; sharing one would mix two gestures. If kFirstFinger is taken and
    // the next number is reserved, the new touch gets kFirstFinger + 2.
    while (taken(id) || id == frontend::KeyboardShortcuts::kShortcutFinger ||
           id == frontend::MenuFocus::kFocusFinger)
        ++id;
    fingers_[identifier] = id;
    return id;
}

bool WebInput::touch(int eventType, const EmscriptenTouchEvent& e) {
    // Stamped on every touch event, the end included, so the guard in mouse() counts from the last
    // sign of a finger.
    lastTouchSeconds_ = nowSeconds();
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        // The list also carries fingers that did not change in this event; without the check,
        // lifting one finger would end the others too.
        if (!t.isChanged) continue;
        const Vec2 at = fromCss(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        switch (eventType) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input_.queueTouch(fingerFor(t.identifier, true), TouchPhase::Began, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: {
                const int finger = fingerFor(t.identifier, false);
                if (finger >= 0) input_.queueTouch(finger, TouchPhase::Moved, at);
                break;
            }
            case EMSCRIPTEN_EVENT_TOUCHEND:
            case EMSCRIPTEN_EVENT_TOUCHCANCEL: {
                const int finger = fingerFor(t.identifier, false);
                if (finger < 0) break;
                // An end and a cancel both free the finger, but only a real end counts as a
                // release for the listener.
                const bool ended = eventType == EMSCRIPTEN_EVENT_TOUCHEND;
                input_.queueTouch(finger, ended ? TouchPhase::Ended : TouchPhase::Canceled, at);
                // Erased after queueing, which frees the number for the next touch.
                fingers_.erase(t.identifier);
                // Called at once, inside the browser's own event, while the queued touch waits for
                // the engine.
                if (ended && onRelease_) onRelease_(at);
                break;
            }
            default:
                break;
        }
    }
    // Cancelling keeps the page from scrolling or zooming and stops the mouse copies.
    return true;
}

bool WebInput::mouse(int eventType, const EmscriptenMouseEvent& e) {
    // Browsers may send mouse copies of a touch shortly after it; within the guard time they are
    // dropped, or one tap would count twice.
    if (nowSeconds() - lastTouchSeconds_ < kTouchMouseGuardSeconds) return false;
    // Canvas-relative page pixels; the mapper turns them into game pixels.
    double rect[4] = {0.0, 0.0, 0.0, 0.0};
    velmora_canvas_rect(rect);
    // Measured from the window's view, since moves and releases are heard on the whole window.
    // With the canvas's left edge at 100, a clientX of 340 gives 240; a drag past that edge gives
    // a negative x.
    const double x = static_cast<double>(e.clientX) - rect[0];
    const double y = static_cast<double>(e.clientY) - rect[1];
    // The position goes first, so that a press or release below happens where the pointer is now.
    mapper_.pointerMoved(x, y);
    const int button = engineButton(e.button);
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (button < 0) return false;
            mapper_.pointerButton(button, true);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP: {
            if (button < 0) return false;
            // Asked before the release is passed on, while the mapper can still tell. A mouse-up
            // whose press began elsewhere on the page is thus no release for the listener.
            const bool wasHeld = button == 0 && mapper_.primaryHeld();
            mapper_.pointerButton(button, false);
            if (wasHeld && onRelease_) onRelease_(mapper_.pointerPixels());
            // Not cancelled, because this is heard for the whole window and the rest of the page
            // may need it.
            return false;
        }
        default:
            return false;
    }
}

// Turns a DOM key value into the name the shortcuts use, or an empty string for a key the game
// does not know. Older browsers' spellings ("Esc", "Left", "Spacebar") lead to the same names as
// today's.
std::string WebInput::keyName(const std::string& domKey) {
    static const std::map<std::string, std::string, std::less<>> named = {
        {" ", "space"},          {"Spacebar", "space"},    {"Escape", "escape"},
        {"Esc", "escape"},       {"Enter", "enter"},       {"Backspace", "backspace"},
        {"Delete", "delete"},    {"Tab", "tab"},           {"ArrowLeft", "left"},
        {"ArrowRight", "right"}, {"ArrowUp", "up"},        {"ArrowDown", "down"},
        {"Left", "left"},        {"Right", "right"},       {"Up", "up"},
        {"Down", "down"},        {"Home", "home"},         {"End", "end"},
        {"Shift", "shift"},      {"Control", "ctrl"},      {"Alt", "alt"},
        {"PageUp", "pageup"},    {"PageDown", "pagedown"},
    };
    if (const auto it = named.find(domKey); it != named.end()) return it->second;
    // The size counts UTF-8 bytes, so only ASCII characters come in here; an "é" takes two bytes
    // and ends up without a name.
    if (domKey.size() == 1) {
        const auto c = static_cast<unsigned char>(domKey[0]);
        // Lower case for both forms: "A" pressed with Shift and "a" released after Shift was let
        // go are the same key in heldKeys_.
        if (std::isalnum(c)) return std::string(1, static_cast<char>(std::tolower(c)));
        if (std::ispunct(c)) return domKey;
        return "";
    }
    // F1..F12
    if (domKey.size() <= 3 && domKey[0] == 'F' &&
        std::isdigit(static_cast<unsigned char>(domKey[1])))
        return "f" + domKey.substr(1);
    return "";
}

bool WebInput::key(int eventType, const EmscriptenKeyboardEvent& e) {
    // Typing into the page's text box: the box hands the text over itself.
    if (typing_ && typing_()) return false;
    // Keypress brings the typed character, keydown and keyup the key. Shift+A thus gives the text
    // "A" here and the key "a" below.
    if (eventType == EMSCRIPTEN_EVENT_KEYPRESS) {
        // Browser shortcuts and control characters are not text. Enter, character 13, stops here
        // but still arrives as the key "enter".
        if (e.ctrlKey || e.metaKey || e.charCode < 0x20 || e.charCode == 0x7F) return false;
        mapper_.text(static_cast<char32_t>(e.charCode));
        return false;
    }
    const std::string name = keyName(e.key);
    if (name.empty()) return false;
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN) {
        // The insert fails when the name is already held, which marks the browser's auto-repeat of
        // a key kept down.
        const bool repeat = !heldKeys_.insert(name).second;
        mapper_.key(name, true, repeat);
    } else if (heldKeys_.erase(name) > 0) {
        // Sent only for a key whose press was passed on, so the mapper gets no release without a
        // press.
        mapper_.key(name, false);
    }
    // The page does not scroll, so every key keeps its browser meaning (and its keypress).
    return false;
}

// Key and touch ends may go to another window from here on, so whatever is down is let go now
// rather than staying held.
void WebInput::windowBlurred() { releaseEverything(); }

void WebInput::updateSizes() {
    int width = 1;
    int height = 1;
    WebPage::canvasPixels(width, height);
    const Vec2 css = WebPage::canvasCssSize();
    // Both sizes are needed: mouse() hands over CSS pixels and the mapper turns them into game
    // pixels.
    mapper_.setSizes(static_cast<int>(css.x), static_cast<int>(css.y), width, height);
}

void WebInput::flush() {
    // velmora_read_pad writes twelve floats whatever kButtonCount says, so the array must have
    // room for them; changing the buttons means changing both sides.
    float reading[3 + frontend::PadState::kButtonCount] = {};
    // Pads are polled, once a frame; WebApp calls flush() before the engine advances.
    velmora_read_pad(reading);
    frontend::PadState pad;
    pad.connected = reading[0] != 0.0f;
    pad.leftX = reading[1];
    pad.leftY = reading[2];
    for (int b = 0; b < frontend::PadState::kButtonCount; ++b)
        pad.buttons[static_cast<std::size_t>(b)] = reading[3 + b] != 0.0f;
    // Passed on without a pad too: the reading is then all zeros, so buttons held when it was
    // unplugged come out as not pressed.
    mapper_.pad(pad);
    // After the pad, so that its reading goes out with the keys and pointer of this same frame.
    mapper_.flush(input_);
    // For the events of the coming frame.
    updateSizes();
}

void WebInput::releaseEverything() {
    // The names are needed for the releases, so the set is cleared only afterwards. A keyup that
    // still arrives later finds nothing to erase and is ignored.
    for (const std::string& name : heldKeys_) mapper_.key(name, false);
    heldKeys_.clear();
    mapper_.cancel();
    // Cancelled, not ended, and without calling onRelease_, so that losing the focus does not
    // count as a tap. The fingers' last places are not kept, hence the zero position.
    for (const auto& [browserId, finger] : fingers_)
        input_.queueTouch(finger, TouchPhase::Canceled, {});
    // Their later moves and ends find no entry, and the numbers are free for new touches.
    fingers_.clear();
}

}  // namespace velmora::web
