#pragma once
// Touches, pointer buttons and keys as the game reads them in one frame. Front ends and
// the headless runner queue raw events; the engine applies them at the start of a frame.
// A finger or button changes at most once per frame, so a press and a release queued
// together are seen in two frames, as a player's would be.
// Screen coordinates are pixels with the origin at the bottom left, y up.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace velmora::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Pointer buttons: 0 primary, 1 secondary, 2 middle.
    static constexpr int kButtons = 3;

    // Queueing, by front ends and scripts.
    void queueTouch(int fingerId, TouchPhase phase, Vec2 position);
    void queueMouseButton(int button, bool down);
    void queueMousePosition(Vec2 position);
    // Key names are lower case: "b", "space", "escape", "left", "1", ...
    void queueKey(std::string name, bool down);
    // Text typed (UTF-8), for the focused text field; arrives with the next frame.
    void queueText(std::string utf8);

    // Engine: applies queued events for this frame.
    void beginFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    // The sets compare with the name itself: no string is made for a question.
    bool getKeyDown(std::string_view name) const { return has(keysDown_, name); }
    bool getKey(std::string_view name) const { return has(keysHeld_, name); }
    bool getKeyUp(std::string_view name) const { return has(keysUp_, name); }
    bool anyKeyDown() const { return !keysDown_.empty(); }
    bool getMouseButtonDown(int b) const { return valid(b) && buttonDown_[b]; }
    bool getMouseButton(int b) const { return valid(b) && buttonHeld_[b]; }
    bool getMouseButtonUp(int b) const { return valid(b) && buttonUp_[b]; }
    Vec2 mousePosition() const { return mousePosition_; }
    // Text typed during this frame (UTF-8).
    const std::string& typedText() const { return typedText_; }
    bool hasPendingEvents() const { return !queue_.empty(); }

    // What one queue call asked for, as a match record keeps it; `text` is a key's name or
    // the text typed.
    struct Queued {
        enum class Kind { Touch, Button, Position, Key, Text };
        Kind kind = Kind::Touch;
        int id = 0;  // finger or button
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position{};
        std::string text;
    };
    // Called with every event as it is queued (one listener; an empty one stops it).
    void setQueueListener(std::function<void(const Queued&)> listener) {
        listener_ = std::move(listener);
    }

private:
    enum class Kind { Touch, Button, Position, Key };
    struct Event {
        Kind kind = Kind::Touch;
        int id = 0;
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position{};
        std::string key;
    };
    static bool valid(int b) { return b >= 0 && b < kButtons; }
    static bool has(const std::set<std::string, std::less<>>& keys, std::string_view name) {
        return !keys.empty() && keys.find(name) != keys.end();
    }

    std::deque<Event> queue_;
    std::vector<Touch> touches_;
    std::set<std::string, std::less<>> keysDown_, keysHeld_, keysUp_;
    bool buttonDown_[kButtons] = {false, false, false};
    bool buttonHeld_[kButtons] = {false, false, false};
    bool buttonUp_[kButtons] = {false, false, false};
    Vec2 mousePosition_{};
    std::string pendingText_;
    std::string typedText_;
    std::function<void(const Queued&)> listener_;
};

}  // namespace velmora::engine
