#pragma once
// Keeps a striker's swing on screen for its whole length. The match rules may send a
// striker back to idle in the very frame it hits (the opponent at its rest spot does), so
// the animator never shows the swing state between two drawn frames; the latch reads the
// animator's recent parameter writes, notices a swing begun since the last frame, and
// draws the swing until it has run its course. It only chooses what is drawn: the
// animator and the rules' state stay as they are.
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorMachine.h"

namespace velmora::frontend {

class SwingLatch {
public:
    struct Shown {
        engine::PoseKind kind = engine::PoseKind::Idle;
        float seconds = 0.0f;  // in that pose
    };

    // What to draw for `animator` at game time `now` (seconds); call once per drawn frame.
    Shown show(const engine::Animator& animator, double now);
    // Forgets the animators not shown since the last call (destroyed ones among them).
    void endFrame();

    // How many writes at the end of `now` came after `before` (the history seen last), given
    // that the history only grows at its end and loses entries at its start.
    static std::size_t appended(const std::vector<engine::Animator::ParameterWrite>& before,
                                std::span<const engine::Animator::ParameterWrite> now);

private:
    struct Track {
        std::vector<engine::Animator::ParameterWrite> seen;
        double swingStart = -1.0;
        bool shown = false;
    };
    std::unordered_map<const engine::Animator*, Track> tracks_;
};

}  // namespace velmora::frontend
