#include "match/CrowdIdle.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/GameTime.h"

namespace velmora {

float CrowdIdle::lift(float t, float phase, int index) {
    const float into = std::fmod(std::max(0.0f, t + phase), kCycleSeconds);
    if (into >= kLivelySeconds) return 0.0f;
    // The spell fades in and out, and each spectator is a little behind the one before.
    const float envelope = std::sin(engine::kPi * into / kLivelySeconds);
    const float hop =
        std::sin(2.0f * engine::kPi * (1.6f * into - 0.17f * static_cast<float>(index)));
    return kBob * envelope * std::max(0.0f, hop);
}

void CrowdIdle::start() {
    rest_.clear();
    for (const engine::GameObject* child : gameObject().children())
        rest_.push_back(child->transform().localPosition());
}

void CrowdIdle::update() {
    const float t = static_cast<float>(time().time);
    const auto& children = gameObject().children();
    const std::size_t n = std::min(children.size(), rest_.size());
    const bool lively = std::fmod(std::max(0.0f, t + phase), kCycleSeconds) < kLivelySeconds;
    // A still row is left untouched, so the renderer has nothing to redo for it.
    if (!lively && !moved_) return;
    for (std::size_t i = 0; i < n; ++i) {
        const float up = lively ? lift(t, phase, static_cast<int>(i)) : 0.0f;
        children[i]->transform().setLocalPosition(rest_[i] + engine::Vec3{0.0f, up, 0.0f});
    }
    moved_ = lively;
}

void CrowdIdle::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("phase", phase);
}

}  // namespace velmora
