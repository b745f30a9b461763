#pragma once
// A row of spectators that is never quite still: every few seconds the row comes alive for
// a couple of seconds, each spectator bobbing on their seat a little out of step with the
// next, then settles back. Rows take turns (each has its own `phase`), so only one or two
// move at a time and the rest of the hall is left alone. It moves the row's children (the
// spectators), never the row itself, and only changes how the hall looks.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace velmora {

class CrowdIdle : public engine::Behaviour {
    VELMORA_COMPONENT(CrowdIdle)
public:
    static constexpr float kCycleSeconds = 7.0f;   // from one lively spell to the next
    static constexpr float kLivelySeconds = 2.2f;  // how long a spell lasts
    static constexpr float kBob = 0.06f;           // metres a spectator rises at most

    // Seconds this row's spells are shifted by, so rows take turns (scene).
    float phase = 0.0f;

    // How far spectator `index` of a row is lifted at game time `t`, metres.
    static float lift(float t, float phase, int index);

    void start() override;
    void update() override;
    // The crowd's look is all there is to it: nobody watching (the headless autoplay), the
    // engine leaves it out.
    bool onlyForEyes() const override { return true; }
    void exposeFields(engine::Fields& fields) override;

private:
    // The row's motion for this frame.
    void sway();

    std::vector<engine::Vec3> rest_;  // each spectator's seat, local position
    bool moved_ = false;
};

}  // namespace velmora
