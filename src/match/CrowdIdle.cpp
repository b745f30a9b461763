#include "match/CrowdIdle.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"

namespace velmora {

namespace {

// How far into its cycle a row with `phase` is at game time `t`, seconds.
float cycleTime(float t, float phase) {
    return std::fmod(std::max(0.0f, t + phase), CrowdIdle::kCycleSeconds);
}

// The spell fades in and out: the same for the whole row at one moment.
float envelopeAt(float into) { return std::sin(engine::kPi * into / CrowdIdle::kLivelySeconds); }

// Each spectator is a little behind the one before.
float liftAt(float into, float envelope, int index) {
    const float hop =
        std::sin(2.0f * engine::kPi * (1.6f * into - 0.17f * static_cast<float>(index)));
    return CrowdIdle::kBob * envelope * std::max(0.0f, hop);
}

}  // namespace

float CrowdIdle::lift(float t, float phase, int index) {
    const float into = cycleTime(t, phase);
    if (into >= kLivelySeconds) return 0.0f;
    return liftAt(into, envelopeAt(into), index);
}

void CrowdIdle::start() {
    rest_.clear();
    for (const engine::GameObject* child : gameObject().children())
        rest_.push_back(child->transform().localPosition());
}

void CrowdIdle::update() { sway(); }

void CrowdIdle::sway() {
    const float t = static_cast<float>(time().time);
    const auto& children = gameObject().children();
    const std::size_t n = std::min(children.size(), rest_.size());
    const float into = cycleTime(t, phase);
    const bool lively = into < kLivelySeconds;
    // A still row is left untouched, so the renderer has nothing to redo for it.
    if (!lively && !moved_) return;
    // The cycle time and the fade are the row's, worked out once rather than per spectator.
    const float envelope = lively ? envelopeAt(into) : 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float up = lively ? liftAt(into, envelope, static_cast<int>(i)) : 0.0f;
        children[i]->transform().setLocalPosition(rest_[i] + engine::Vec3{0.0f, up, 0.0f});
    }
    moved_ = lively;
}

void CrowdIdle::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("phase", phase);
}

}  // namespace velmora
