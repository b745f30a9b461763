/*
 * Derives the bar's progress from the real time elapsed since start(), not by adding up frame
 * steps, so a long frame cannot make it lag. start() must record the time before the first
 * update() uses it.
 */
#include "services/SplashLoadingBar.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace velmora {

void SplashLoadingBar::start() {
    startedAt_ = gameObject().scene().engine().time().realtimeSinceStartup;
    // Draws the empty bar at once, in place of whatever the scene had set.
    update();
}

void SplashLoadingBar::update() {
    const double now = gameObject().scene().engine().time().realtimeSinceStartup;
    // With a duration of 4 s, 1 s elapsed gives 0.25, and anything past 4 s stays at 1. A zero or
    // negative duration counts as full and avoids the division.
    progress_ = duration > 0.0f
                    ? std::clamp(static_cast<float>((now - startedAt_) / duration), 0.0f, 1.0f)
                    : 1.0f;
    if (engine::Image* fill = loadingFill.get()) fill->fillAmount = progress_;
    // The cast truncates, so 0.999 reads 99% and 100% appears only when the bar is full.
    if (engine::Text* text = loadingText.get())
        text->text = "Loading " + std::to_string(static_cast<int>(progress_ * 100.0f)) + "%";
}

void SplashLoadingBar::exposeFields(engine::Fields& fields) {
    fields.add("duration", duration);
    fields.add("progress", progress_);
}

}  // namespace velmora
