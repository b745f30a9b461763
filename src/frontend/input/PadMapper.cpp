/*
 * Turns successive pad readings into actions by comparing each with the one before. Buttons act on
 * the change from up to down. The stick has two states: leaving the centre gives a focus step at
 * once, and coming back gives a swipe at the angle of the furthest push.
 */
#include "frontend/input/PadMapper.h"

#include <cmath>
#include <tuple>

namespace velmora::frontend {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

PadMapper::Action action(PadMapper::Action::Kind kind) {
    PadMapper::Action a;
    a.kind = kind;
    return a;
}
PadMapper::Action shot(const char* which) {
    PadMapper::Action a = action(PadMapper::Action::Shot);
    a.shot = which;
    return a;
}
PadMapper::Action focusStep(int dx, int dy, bool fromStick) {
    PadMapper::Action a = action(PadMapper::Action::Focus);
    a.dx = dx;
    a.dy = dy;
    a.fromStick = fromStick;
    return a;
}

}  // namespace

std::vector<PadMapper::Action> PadMapper::update(const PadState& state, bool focusHeld) {
    std::vector<Action> out;
    // With the stored reading cleared, a button already down when the pad returns counts as a new
    // press.
    if (!state.connected) {
        // Nothing carries over a lost pad: a flick half made is no swipe.
        last_ = {};
        pushed_ = false;
        return out;
    }
    const auto pressed = [&](PadState::Button b) { return state.buttons[b] && !last_.buttons[b]; };

    if (pressed(PadState::South)) {
        if (focusHeld)
            out.push_back(action(Action::Press));
        else
            out.push_back(shot("straight"));
    }
    if (pressed(PadState::West)) out.push_back(shot("left"));
    if (pressed(PadState::East)) out.push_back(shot("right"));
    if (pressed(PadState::Start)) out.push_back(action(Action::Pause));
    for (const auto& [button, dx, dy] :
         {std::tuple{PadState::Up, 0, 1}, std::tuple{PadState::Down, 0, -1},
          std::tuple{PadState::Left, -1, 0}, std::tuple{PadState::Right, 1, 0}})
        if (pressed(button)) out.push_back(focusStep(dx, dy, false));

    // The stick: screen y is up, the pad's is down.
    const float x = state.leftX;
    const float y = -state.leftY;
    const float reach = std::hypot(x, y);
    // The focus step takes the larger axis at the moment of crossing, with ties going sideways:
    // (0.5, 0.5) has reach 0.71 and steps right. Later movement of the same push gives no further
    // step.
    if (!pushed_ && reach >= kPushed) {
        pushed_ = true;
        pushX_ = x;
        pushY_ = y;
        const bool across = std::abs(x) >= std::abs(y);
        out.push_back(
            focusStep(across ? (x > 0.0f ? 1 : -1) : 0, across ? 0 : (y > 0.0f ? 1 : -1), true));
    } else if (pushed_ && reach > std::hypot(pushX_, pushY_)) {
        pushX_ = x;
        pushY_ = y;
    } else if (pushed_ && reach < kCentred) {
        pushed_ = false;
        Action swipe = action(Action::Swipe);
        // Uses the stored furthest push, since the present position is almost centred and its
        // angle means little. A pad push of (0.7, -0.7) is (0.7, 0.7) on screen and gives 45
        // degrees.
        swipe.angleDeg = std::atan2(pushY_, pushX_) * kDegrees;
        out.push_back(swipe);
    }
    // Stored only after the comparisons above, which need the previous reading.
    last_ = state;
    return out;
}

}  // namespace velmora::frontend
