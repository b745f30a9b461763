#pragma once
// An animation component of an interface element, played while it is enabled and shown:
// the scene names a clip and the component drives the object's Transform local scale
// (which the interface layout applies about the rect's pivot). Clip "pulse" grows the
// element smoothly from its scale at enable to (1 + amplitude) times it and back, once
// per `period` seconds; "none" does nothing. Disabling it (as the profile editors' "stop
// the animation" does) puts the scale back, so a stopped element is not left half-grown.
// It runs on real time by default, so menus pulse while the game is paused. An unknown
// clip is logged once and does nothing.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace velmora::engine {

class UiAnimation : public Behaviour {
    VELMORA_COMPONENT(UiAnimation)

public:
    UiAnimation() = default;
    // A copy keeps the settings and starts its clip afresh.
    UiAnimation(const UiAnimation& o)
        : Behaviour(o),
          clip(o.clip),
          period(o.period),
          amplitude(o.amplitude),
          realTime(o.realTime) {}

    std::string clip = "pulse";
    float period = 1.0f;
    float amplitude = 0.1f;
    bool realTime = true;

    // Seconds the clip has played since it was last enabled.
    float playTime() const { return time_; }
    // Scale factor of the clip at `seconds` into it (1 at the start).
    float scaleAt(float seconds) const;

    void onEnable() override;
    void update() override;
    void onDisable() override;
    void exposeFields(Fields& fields) override;

private:
    Vec3 baseScale_ = Vec3::one();
    float time_ = 0.0f;
    bool playing_ = false;
    bool warned_ = false;
};

}  // namespace velmora::engine
