/*
 * Raw input is turned into per-frame state in two stages: the queue calls store events as they
 * come, and beginFrame() replays them into the touches, buttons, keys and pointer position that
 * the getters read. Each queue call tells the listener first, then stores. beginFrame() must run
 * once per frame before game code reads anything, since it also wipes the previous frame's down
 * and up flags. Events it can't apply yet stay queued in order, while held keys and buttons carry
 * over.
 */
#include "platform/Input.h"

#include <algorithm>
#include <utility>

namespace velmora::engine {

void Input::queueTouch(int fingerId, TouchPhase phase, Vec2 position) {
    if (listener_) listener_({Queued::Kind::Touch, fingerId, false, phase, position, {}});
    queue_.push_back({Kind::Touch, fingerId, false, phase, position, {}});
}
void Input::queueMouseButton(int button, bool down) {
    if (listener_) listener_({Queued::Kind::Button, button, down, {}, {}, {}});
    queue_.push_back({Kind::Button, button, down, {}, {}, {}});
}
void Input::queueMousePosition(Vec2 position) {
    if (listener_) listener_({Queued::Kind::Position, 0, false, {}, position, {}});
    queue_.push_back({Kind::Position, 0, false, {}, position, {}});
}
void Input::queueKey(std::string name, bool down) {
    // The listener gets its copy of the name before the queue moves the string away; the other
    // order would hand it a moved-from name.
    if (listener_) listener_({Queued::Kind::Key, 0, down, {}, {}, name});
    queue_.push_back({Kind::Key, 0, down, {}, {}, std::move(name)});
}
// Text skips the event queue, so hasPendingEvents() doesn't count it and several calls within one
// frame are joined into one string.
void Input::queueText(std::string utf8) {
    if (listener_) listener_({Queued::Kind::Text, 0, false, {}, {}, utf8});
    pendingText_ += utf8;
}

void Input::beginFrame() {
    // Most frames have no touch, key, text or event at all: what is already clear stays so.
    // Last frame's ended touches leave; the rest become stationary until they move.
    if (!touches_.empty()) {
        std::erase_if(touches_, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (Touch& t : touches_) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = {};
        }
    }
    if (!typedText_.empty() || !pendingText_.empty()) typedText_ = std::exchange(pendingText_, {});
    if (!keysDown_.empty()) keysDown_.clear();
    if (!keysUp_.empty()) keysUp_.clear();
    // Down and up flags last one frame, so they are cleared before the early return; otherwise a
    // press would be reported again on every frame without events.
    std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
    std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
    if (queue_.empty()) return;

    // Each finger, button, key and the pointer position changes at most once per frame;
    // the first event that would change one again waits, with all after it, for the next.
    std::set<std::pair<int, int>> changed;
    std::set<std::string> changedKeys;
    while (!queue_.empty()) {
        // A copy, because pop_front() destroys the queued element while the switch still needs it.
        const Event e = queue_.front();
        const auto id = std::make_pair(static_cast<int>(e.kind), e.id);
        // Stops rather than skips, which keeps the order across devices. With button 0 down, a
        // position, then button 0 up queued, this frame applies the first two and the release
        // waits for the next.
        if (e.kind == Kind::Key ? changedKeys.count(e.key) > 0 : changed.count(id) > 0) break;
        if (e.kind == Kind::Key)
            changedKeys.insert(e.key);
        else
            changed.insert(id);
        queue_.pop_front();
        switch (e.kind) {
            case Kind::Touch: {
                auto it = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& t) { return t.fingerId == e.id; });
                // A Began for a finger already tracked replaces its entry, so an id is never
                // listed twice.
                if (e.phase == TouchPhase::Began || it == touches_.end()) {
                    if (it != touches_.end()) touches_.erase(it);
                    touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
                } else {
                    // Taken before position is overwritten: from (10, 10) to (14, 9) gives (4,
                    // -1).
                    it->deltaPosition = e.position - it->position;
                    it->position = e.position;
                    it->phase = e.phase;
                }
                break;
            }
            case Kind::Button:
                if (!valid(e.id)) break;
                if (e.down) {
                    // A press while already held sets no new down flag.
                    buttonDown_[e.id] = !buttonHeld_[e.id];
                    buttonHeld_[e.id] = true;
                } else {
                    buttonUp_[e.id] = buttonHeld_[e.id];
                    buttonHeld_[e.id] = false;
                }
                break;
            case Kind::Position:
                mousePosition_ = e.position;
                break;
            case Kind::Key:
                if (e.down) {
                    if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
                    keysHeld_.insert(e.key);
                } else {
                    // erase() returns how many names it removed, so releasing a key that wasn't
                    // held reports nothing.
                    if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
                }
                break;
        }
    }
}

}  // namespace velmora::engine
