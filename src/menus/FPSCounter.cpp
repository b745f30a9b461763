/*
 * Counts update calls and, when the measuring period runs out, turns the count into a rate and
 * rewrites the label. start must run first, as it sets the end of the first period. Between
 * readings only the counter changes.
 */
#include "menus/FPSCounter.h"

#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace velmora {

void FPSCounter::start() {
    fpsNextPeriod = static_cast<float>(time().realtimeSinceStartup) + fpsMeasurePeriod;
}

void FPSCounter::update() {
    ++fpsAccumulator;
    if (!(static_cast<float>(time().realtimeSinceStartup) > fpsNextPeriod)) return;
    // A period of no length would divide by zero and never move on: keep the last reading.
    if (!(fpsMeasurePeriod > 0.0f)) {
        if (!warned_)
            engine::logWarning("FPSCounter on " + gameObject().name() +
                               ": the measuring period must be longer than 0 s");
        warned_ = true;
        return;
    }
    // Frames divided by the period, with the fraction dropped: 20 frames over a 0.7 s period read
    // as 28.
    currentFps = static_cast<int>(static_cast<float>(fpsAccumulator) / fpsMeasurePeriod);
    fpsAccumulator = 0;
    fpsNextPeriod += fpsMeasurePeriod;
    if (engine::Text* label = fpshower.get()) label->text = shownText();
}

std::string FPSCounter::shownText() const {
    std::string out = display;
    const std::string number = std::to_string(currentFps);
    // The search resumes behind the inserted digits, so each "{0}" is replaced once and the loop
    // ends.
    for (std::size_t at = out.find("{0}"); at != std::string::npos;
         at = out.find("{0}", at + number.size()))
        out.replace(at, 3, number);
    return out;
}

void FPSCounter::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("fpsMeasurePeriod", fpsMeasurePeriod);
    fields.add("fpsAccumulator", fpsAccumulator);
    fields.add("fpsNextPeriod", fpsNextPeriod);
    fields.add("currentFps", currentFps);
    fields.add("display", display);
}

}  // namespace velmora
