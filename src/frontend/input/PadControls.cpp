/*
 * Carries out what the mapper reads from the pad, action by action in the order given, as shortcut
 * keys, swipes or focus moves. The focus is refreshed before the mapper is asked, because whether
 * a button holds it decides if the south button presses or shoots.
 */
#include "frontend/input/PadControls.h"

#include "platform/Engine.h"

namespace velmora::frontend {

namespace {

// The keyboard shortcut whose press a shot is.
const char* shotKey(const std::string& shot) {
    // Any name other than left or right falls through to the straight shot's key.
    if (shot == "left") return "a";
    if (shot == "right") return "d";
    return "s";
}

}  // namespace

void PadControls::padChanged(const PadState& state, engine::Engine& engine) {
    focus_.refresh(engine);
    // The held state is read once, before the loop, so a focus gained by one of these actions
    // first counts at the next reading.
    for (const PadMapper::Action& a : mapper_.update(state, focus_.held())) {
        switch (a.kind) {
            case PadMapper::Action::Shot:
                shortcuts_.keyDown(shotKey(a.shot), engine);
                break;
            case PadMapper::Action::Swipe:
                KeyboardShortcuts::swipe(kSwipeControl, a.angleDeg, engine);
                break;
            case PadMapper::Action::Pause:
                shortcuts_.keyDown("p", engine);
                break;
            case PadMapper::Action::Focus:
                // In a match the stick is the shot's.
                if (a.fromStick && KeyboardShortcuts::showing(kSwipeControl, engine)) break;
                focus_.move(a.dx, a.dy, engine);
                break;
            case PadMapper::Action::Press:
                focus_.press(engine);
                break;
        }
    }
}

}  // namespace velmora::frontend
