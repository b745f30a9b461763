/*
 * Collects window events as they arrive and replays them in order when flush runs, into the
 * engine's input and the two listeners. The pointer's position is kept outside the list, so
 * whatever a flush queues uses the latest one. setSizes has to precede the pointer events it
 * should scale, because they are converted on arrival.
 */
#include "frontend/input/InputMapper.h"

#include "platform/Input.h"

namespace velmora::frontend {

void InputMapper::setSizes(int windowWidth, int windowHeight, int framebufferWidth,
                           int framebufferHeight) {
    // A window 800 units wide over 1600 framebuffer pixels gives 2; a window without width falls
    // back to 1 instead of dividing by zero.
    scaleX_ = windowWidth > 0 ? static_cast<double>(framebufferWidth) / windowWidth : 1.0;
    scaleY_ = windowHeight > 0 ? static_cast<double>(framebufferHeight) / windowHeight : 1.0;
    framebufferHeight_ = framebufferHeight;
}

engine::Vec2 InputMapper::toPixels(double x, double y) const {
    // The y axis is flipped after scaling: at scale 2 in a framebuffer 1440 high, y = 100 becomes
    // 1440 - 200 = 1240.
    return {static_cast<float>(x * scaleX_), static_cast<float>(framebufferHeight_ - y * scaleY_)};
}

void InputMapper::pointerMoved(double windowX, double windowY) {
    pointer_ = toPixels(windowX, windowY);
    if (!pending_.empty() && pending_.back().kind == Kind::Move)
        return;  // the flush reads the latest position
    pending_.push_back({Kind::Move, 0, false, {}, {}});
}

void InputMapper::pointerButton(int button, bool down) {
    // The range test comes first because it guards the index into held_. A press or release that
    // changes nothing is dropped, so presses and releases of a button alternate.
    if (button < 0 || button > 2 || held_[button] == down) return;
    held_[button] = down;
    pending_.push_back({Kind::Button, button, down, {}, {}});
}

void InputMapper::key(const std::string& name, bool down, bool repeat) {
    if (name.empty()) return;
    if (repeat) {
        // A held key repeating (backspace in the name field) presses again.
        pending_.push_back({Kind::Key, 0, false, name, {}});
        pending_.push_back({Kind::Key, 0, true, name, {}});
        return;
    }
    pending_.push_back({Kind::Key, 0, down, name, {}});
}

void InputMapper::text(char32_t codepoint) {
    const std::string bytes = utf8(codepoint);
    if (!bytes.empty()) pending_.push_back({Kind::Text, 0, false, bytes, {}});
}

// Goes through pointerButton so the engine gets ordinary releases; the real release, if it still
// comes, is then dropped as a repeat.
void InputMapper::cancel() {
    for (int b = 0; b < 3; ++b)
        if (held_[b]) pointerButton(b, false);
}

void InputMapper::pad(const PadState& state) {
    // The first reading is compared with a default PadState, so a pad at that state sends nothing
    // until it changes.
    if (state == lastPad_) return;
    lastPad_ = state;
    pending_.push_back({Kind::Pad, 0, false, {}, state});
}

void InputMapper::flush(engine::Input& input) {
    // One pointer position a frame at most: the engine applies one change of it per frame,
    // so more would queue up behind each other and lag.
    const bool moved = pointer_ != flushedPointer_;
    // Queued ahead of the frame's buttons, which belong to this same position.
    if (moved) input.queueMousePosition(pointer_);
    flushedPointer_ = pointer_;
    bool touchQueued = false;
    for (const Event& e : pending_) {
        switch (e.kind) {
            case Kind::Move:
                break;
            case Kind::Button:
                input.queueMouseButton(e.button, e.down);
                if (e.button == 0) {
                    input.queueTouch(kMouseFinger,
                                     e.down ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
                                     pointer_);
                    touchQueued = true;
                }
                break;
            case Kind::Key:
                input.queueKey(e.text, e.down);
                // Listeners run while pending_ is being walked, so they must not add events to
                // this mapper: growing the vector would invalidate the loop.
                if (e.down && keyListener_) keyListener_(e.text);
                break;
            case Kind::Text:
                input.queueText(e.text);
                break;
            case Kind::Pad:
                if (padListener_) padListener_(e.pad);
                break;
        }
    }
    // A drag continues only while the button is still held at the end of the frame; a touch begun
    // or ended above already carried the latest position.
    if (moved && held_[0] && !touchQueued)
        input.queueTouch(kMouseFinger, engine::TouchPhase::Moved, pointer_);
    pending_.clear();
}

// The lead byte holds the top bits and each following byte six more: U+00E9 becomes C3 A9. A value
// past the last range leaves the string empty, and text then queues nothing.
std::string InputMapper::utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) return {};
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace velmora::frontend
