/*
 * Computes joint angles from an animation state and the time spent in it. Idle, ready and run are
 * periodic functions of time, while swing and serve blend between three fixed key poses and then
 * settle into ready. The result depends on the arguments alone, so the same state and time give
 * the same pose at any frame rate. direction later turns each pitch and roll pair into the unit
 * vector that the figure's joints are built from.
 */
#include "frontend/gl/StrikerPose.h"

#include <algorithm>
#include <cmath>

namespace velmora::frontend {

using engine::kPi;

namespace {

float mixf(float a, float b, float t) { return a + (b - a) * t; }
LimbAngles mixl(LimbAngles a, LimbAngles b, float t) {
    return {mixf(a.pitch, b.pitch, t), mixf(a.roll, b.roll, t)};
}
// Eases in and out with zero slope at both ends, so joined blends do not jerk: 0.25 gives 0.156.
// The clamp lets callers pass times beyond the end of a blend.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

FigurePose idle(float t) {
    FigurePose p;
    // Breathing: the knees give a little, the feet stay put.
    const float breath = 0.02f * std::sin(2.0f * kPi * t / 2.5f);
    p.lean = 0.06f;
    // Thigh and shin move in opposite directions, so the knee bend is 0.10 + 2 * breath. The hip
    // height is derived from the legs, which turns this into a slight rise and fall over the feet.
    p.thigh[0] = p.thigh[1] = {0.06f + breath, 0.06f};
    p.shin[0] = p.shin[1] = {-0.04f - breath, 0.03f};
    p.upperArm[0] = {0.45f, 0.18f};
    p.foreArm[0] = {1.35f + 0.03f * std::sin(2.0f * kPi * t / 2.5f), 0.05f};
    p.upperArm[1] = {0.15f, 0.12f};
    p.foreArm[1] = {0.55f, 0.05f};
    p.wrist = 0.9f;
    return p;
}

FigurePose ready(float t) {
    FigurePose p;
    // On the toes: a quick bounce in the knees.
    const float bounce = 0.05f * std::sin(2.0f * kPi * 2.0f * t);
    p.lean = 0.32f;
    p.thigh[0] = p.thigh[1] = {0.55f + bounce, 0.22f};
    p.shin[0] = p.shin[1] = {-0.35f - bounce, 0.12f};
    p.upperArm[0] = {1.0f, 0.55f};
    p.foreArm[0] = {2.3f, 0.1f};
    p.upperArm[1] = {0.9f, 0.35f};
    p.foreArm[1] = {1.4f, 0.0f};
    p.wrist = 1.2f;
    return p;
}

FigurePose run(float t) {
    FigurePose p;
    const float phase = 2.0f * kPi * 2.4f * t;
    const float s = std::sin(phase);
    p.lean = 0.22f;
    // The absolute value peaks twice in each cycle, once for each leg's step, at 2.4 cycles a
    // second.
    p.bob = 0.035f * std::abs(s);
    for (int leg = 0; leg < 2; ++leg) {
        const float sign = leg == 0 ? 1.0f : -1.0f;
        const float swing = 0.15f + 0.65f * s * sign;
        // The bend runs from 0.25 to 1.05 and never goes negative, so the shin trails the thigh
        // and the knee cannot fold forward.
        const float knee = 0.25f + 0.8f * std::max(0.0f, -std::sin(phase * sign - 0.6f));
        p.thigh[leg] = {swing, 0.05f};
        p.shin[leg] = {swing - knee, 0.03f};
    }
    // Each arm swings against the leg on its own side: at s = 1 the right thigh is at 0.80 and the
    // right arm at 0.05.
    p.upperArm[0] = {0.55f - 0.5f * s, 0.15f};
    p.foreArm[0] = {1.6f - 0.3f * s, 0.05f};
    p.upperArm[1] = {0.25f + 0.5f * s, 0.1f};
    p.foreArm[1] = {1.5f + 0.3f * s, 0.0f};
    p.wrist = 0.8f;
    return p;
}

FigurePose swingKey(int k) {
    // The legs come from the ready stance in all three keys, so the feet hold still through the
    // stroke.
    FigurePose p = ready(0.0f);
    p.upperArm[1] = {1.4f, 0.3f};
    p.foreArm[1] = {1.8f, 0.0f};
    switch (k) {
        case 0:  // racket drawn back behind the head
            p.lean = 0.25f;
            p.twist = 0.5f;
            p.upperArm[0] = {1.4f, 1.2f};
            // A pitch beyond pi carries the forearm over the top and behind: 3.7 with roll 0.6
            // gives about (-0.48, 0.70, -0.53). Writing it as an equivalent negative angle would
            // make the blend to 2.7 go round the front.
            p.foreArm[0] = {3.7f, 0.6f};
            p.wrist = 0.3f;
            break;
        case 1:  // meeting the shuttle high in front
            p.lean = 0.28f;
            p.twist = -0.15f;
            p.upperArm[0] = {2.4f, 0.5f};
            p.foreArm[0] = {2.7f, 0.1f};
            p.wrist = 1.0f;
            break;
        default:  // follow-through across the body
            p.lean = 0.35f;
            p.twist = -0.55f;
            p.upperArm[0] = {1.2f, -0.35f};
            p.foreArm[0] = {0.7f, -0.5f};
            p.wrist = 0.4f;
            break;
    }
    return p;
}

FigurePose serveKey(int k) {
    FigurePose p;
    // Lean, legs and left arm are common to the three keys, so just the racket arm and wrist move
    // during a serve.
    p.lean = 0.2f;
    p.thigh[0] = {0.3f, 0.1f};
    p.thigh[1] = {-0.1f, 0.1f};
    p.shin[0] = {0.1f, 0.05f};
    p.shin[1] = {-0.3f, 0.05f};
    p.upperArm[1] = {1.0f, 0.1f};
    p.foreArm[1] = {1.3f, 0.0f};
    switch (k) {
        case 0:  // racket back and low
            p.upperArm[0] = {-0.6f, 0.25f};
            p.foreArm[0] = {-0.3f, 0.2f};
            p.wrist = -0.4f;
            break;
        case 1:  // the contact, low in front
            p.upperArm[0] = {0.4f, 0.2f};
            p.foreArm[0] = {0.9f, 0.1f};
            p.wrist = 0.3f;
            break;
        default:  // up and through
            p.upperArm[0] = {1.6f, 0.1f};
            p.foreArm[0] = {2.2f, -0.2f};
            p.wrist = 0.9f;
            break;
    }
    return p;
}

// Three key poses over `duration`, the middle one at `middle` (0..1), then an ease back
// into the ready stance over half a second.
template <class Key>
FigurePose stroke(Key key, float seconds, float duration, float middle) {
    // Neighbouring branches meet on the same key, so nothing jumps; middle must lie strictly
    // between 0 and 1. A swing at 0.3 s has u = 0.714, is 0.48 of the way from contact to
    // follow-through, and blends at about 0.47.
    const float u = seconds / duration;
    if (u <= middle) return FigurePose::blend(key(0), key(1), smooth(u / middle));
    if (u <= 1.0f) return FigurePose::blend(key(1), key(2), smooth((u - middle) / (1.0f - middle)));
    return FigurePose::blend(key(2), ready(seconds - duration),
                             smooth((seconds - duration) / 0.5f));
}

}  // namespace

FigurePose FigurePose::blend(const FigurePose& a, const FigurePose& b, float t) {
    FigurePose p;
    p.lean = mixf(a.lean, b.lean, t);
    p.twist = mixf(a.twist, b.twist, t);
    p.bob = mixf(a.bob, b.bob, t);
    p.wrist = mixf(a.wrist, b.wrist, t);
    for (int i = 0; i < 2; ++i) {
        // Angles are mixed as plain numbers without wrapping, so the keys themselves decide which
        // way round a limb travels.
        p.upperArm[i] = mixl(a.upperArm[i], b.upperArm[i], t);
        p.foreArm[i] = mixl(a.foreArm[i], b.foreArm[i], t);
        p.thigh[i] = mixl(a.thigh[i], b.thigh[i], t);
        p.shin[i] = mixl(a.shin[i], b.shin[i], t);
    }
    return p;
}

FigurePose StrikerPose::rest() { return idle(0.0f); }

FigurePose StrikerPose::at(engine::PoseKind kind, float seconds) {
    // Negative, infinite and NaN times all become the start of the state, so no NaN reaches the
    // sines.
    const float t = std::max(0.0f, std::isfinite(seconds) ? seconds : 0.0f);
    switch (kind) {
        case engine::PoseKind::Idle:
            return idle(t);
        case engine::PoseKind::Run:
            return run(t);
        case engine::PoseKind::Ready:
            return ready(t);
        case engine::PoseKind::Swing:
            return stroke(swingKey, t, kSwingSeconds, 0.45f);
        case engine::PoseKind::Serve:
            return stroke(serveKey, t, kServeSeconds, 0.55f);
    }
    return idle(t);
}

engine::Vec3 StrikerPose::direction(LimbAngles a, float side) {
    // The cosine fades the effect of roll as the limb nears horizontal and changes its sign beyond
    // that, so a raised arm with positive roll tilts toward the body. Side mirrors x alone.
    const float cp = std::cos(a.pitch);
    return engine::Vec3{side * cp * std::sin(a.roll), -cp * std::cos(a.roll), std::sin(a.pitch)}
        .normalized();
}

}  // namespace velmora::frontend
