#pragma once
// The procedural poses of a striker's figure: joint angles for each animation state
// (idle, run, ready, swing, serve) as a function of the game seconds spent in it. Angles
// are radians in the figure's own frame (x right, y up, z forward, toward the net).
//
// A limb's direction is given from hanging straight down: `pitch` swings it forward (up to
// pi points it straight up), then `roll` lifts it sideways away from the body.
#include "platform/Math.h"
#include "platform/anim/AnimatorMachine.h"

namespace velmora::frontend {

struct LimbAngles {
    float pitch = 0.0f;
    float roll = 0.0f;
};

struct FigurePose {
    float lean = 0.0f;       // torso tilt toward +z
    float twist = 0.0f;      // torso turn about y: positive takes the right (racket) shoulder back
    float bob = 0.0f;        // metres the body rises off the floor (a running stride)
    LimbAngles upperArm[2];  // [0] right (racket) arm, [1] left
    LimbAngles foreArm[2];
    LimbAngles thigh[2];
    LimbAngles shin[2];
    float wrist = 0.8f;  // how far the racket tips up from the forearm's line

    // Every angle and offset blended from `a` (t = 0) to `b` (t = 1).
    static FigurePose blend(const FigurePose& a, const FigurePose& b, float t);
};

class StrikerPose {
public:
    // How long the swing and the serve take, seconds; afterwards the figure eases back
    // into the ready stance.
    static constexpr float kSwingSeconds = 0.42f;
    static constexpr float kServeSeconds = 0.6f;

    // The pose of `kind` after `seconds` in the state.
    static FigurePose at(engine::PoseKind kind, float seconds);
    // Standing at rest (the pose of a disabled animator).
    static FigurePose rest();

    // The direction of a limb in the frame it hangs from; side +1 is the right.
    static engine::Vec3 direction(LimbAngles a, float side);
};

}  // namespace velmora::frontend
