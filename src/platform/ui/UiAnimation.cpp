/*
 * Pulses an object's local scale around the value it had when enabled. onEnable records that
 * scale, update multiplies it by scaleAt, and onDisable writes it back.
 */
#include "platform/ui/UiAnimation.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"

namespace velmora::engine {

float UiAnimation::scaleAt(float seconds) const {
    if (clip != "pulse" || period <= 0.0f) return 1.0f;
    // Raised cosine: starts at 1 with zero speed, so enabling it does not jump.
    return 1.0f + amplitude * 0.5f * (1.0f - std::cos(2.0f * kPi * seconds / period));
}

void UiAnimation::onEnable() {
    baseScale_ = transform().localScale();
    time_ = 0.0f;
    playing_ = true;
}

void UiAnimation::update() {
    if (!playing_) return;
    if (clip != "pulse") {
        if (clip != "none" && !warned_) {
            warned_ = true;
            logWarning("unknown interface animation clip '" + clip + "' on " + gameObject().name());
        }
        return;
    }
    time_ += realTime ? time().unscaledDeltaTime : time().deltaTime;
    const float s = scaleAt(time_);
    // Scaled from the recorded base, not the current scale, so frames do not compound; z is left
    // at its base.
    transform().setLocalScale({baseScale_.x * s, baseScale_.y * s, baseScale_.z});
}

void UiAnimation::onDisable() {
    if (playing_ && clip == "pulse") transform().setLocalScale(baseScale_);
    playing_ = false;
}

void UiAnimation::exposeFields(Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("clip", clip);
    fields.add("period", period);
    fields.add("amplitude", amplitude);
}

}  // namespace velmora::engine
