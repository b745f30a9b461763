#pragma once
// The frame rate, counted over periods of real time and shown twice a second. Real time
// does not stop with the time scale, so the counter keeps running while the game is
// paused. After a stall the overdue periods close one per frame (the period end moves on
// by one period each time), so the next few readings are very low until it catches up.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

namespace velmora {

class FPSCounter : public engine::Behaviour {
    VELMORA_COMPONENT(FPSCounter)
public:
    float fpsMeasurePeriod = 0.5f;       // seconds of real time per reading
    int fpsAccumulator = 0;              // frames counted in the running period
    float fpsNextPeriod = 0.0f;          // end of the running period, real seconds since start
    int currentFps = 0;                  // the last reading, frames per second
    std::string display = "{0} FPS";     // "{0}" stands for currentFps
    engine::Ref<engine::Text> fpshower;  // where the reading shows (scene)

    void start() override;
    // Counts the frame; closes the period when real time has passed its end.
    void update() override;
    // `display` with the reading in place of "{0}".
    std::string shownText() const;
    void exposeFields(engine::Fields& fields) override;

private:
    bool warned_ = false;
};

}  // namespace velmora
