/*
 * Turns scripted gestures into queued mouse and touch events and runs the session one frame after
 * each step, so that the engine gets one step before the next is queued. The gestures check
 * nothing themselves: whyNotPressable and whyNoScreenPlace are there to be asked first, and an
 * empty answer means there is no objection.
 */
#include "runner/UiDriver.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "runner/HeadlessSession.h"

namespace velmora::headless {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

engine::Vec2 UiDriver::screenCentre(const engine::GameObject& object) const {
    if (const engine::UiSystem* ui = session_->engine().module<engine::UiSystem>())
        if (auto centre = ui->screenCenter(object)) return *centre;
    // Reached when there is no interface module or it gives no centre. The object must have a
    // RectTransform here, which whyNoScreenPlace can tell beforehand.
    return object.getComponent<engine::RectTransform>()->screenRect().normalized().center();
}

std::string UiDriver::whyNoScreenPlace(const engine::GameObject& object) const {
    if (!object.getComponent<engine::RectTransform>())
        return "'" + object.name() + "' is not a screen element (it has no RectTransform)";
    return {};
}

std::string UiDriver::whyNotPressable(const engine::GameObject& object) const {
    const std::string name = "'" + object.name() + "'";
    const engine::Button* button = object.getComponent<engine::Button>();
    if (!button) return name + " is not a button";
    if (std::string why = whyNoScreenPlace(object); !why.empty()) return why;
    const engine::UiSystem* ui = session_->engine().module<engine::UiSystem>();
    if (!ui) return name + " cannot be pressed: the engine runs no user interface";
    if (!object.activeInHierarchy()) {
        const engine::GameObject* hidden = &object;
        // The walk goes on to the root and overwrites hidden, so the topmost inactive object is
        // named: switching on a lower one alone would not show the button.
        for (const engine::GameObject* o = &object; o; o = o->parent())
            if (!o->activeSelf()) hidden = o;
        return name + " is not showing (" +
               (hidden == &object ? std::string("it is inactive")
                                  : "'" + hidden->name() + "' above it is inactive") +
               ")";
    }
    if (!ui->isShowing(object)) return name + " is not showing (its canvas is off or missing)";
    if (!button->enabled()) return name + " is not interactable (its Button is disabled)";
    if (!button->interactable) return name + " is not interactable";
    return {};
}

void UiDriver::press(const engine::GameObject& object) {
    engine::Input& input = session_->engine().input();
    // The position is queued ahead of the button, so the press belongs to the new place and not to
    // where the pointer was before.
    input.queueMousePosition(screenCentre(object));
    input.queueMouseButton(0, true);
    session_->frame();
    input.queueMouseButton(0, false);
    session_->frame();
}

void UiDriver::tap(const engine::GameObject& object) {
    engine::Input& input = session_->engine().input();
    // The centre is taken once: the release goes to the same point even if the element moves
    // during the frame between.
    const engine::Vec2 at = screenCentre(object);
    input.queueTouch(0, engine::TouchPhase::Began, at);
    session_->frame();
    input.queueTouch(0, engine::TouchPhase::Ended, at);
    session_->frame();
}

void UiDriver::swipe(const engine::GameObject& object, double angleDeg, double lengthPx,
                     double seconds) {
    engine::Input& input = session_->engine().input();
    const engine::Vec2 from = screenCentre(object);
    const double rad = angleDeg * kPi / 180.0;
    const engine::Vec2 dir{static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad))};
    // Half a second gives 30 moves, and zero seconds still give one. With the down and up frames
    // that makes 32 and 3 frames.
    const long moves = std::max(1L, std::lround(seconds * 60.0));
    input.queueTouch(0, engine::TouchPhase::Began, from);
    session_->frame();
    engine::Vec2 at = from;
    for (long i = 1; i <= moves; ++i) {
        // Measured from the start each time, so rounding does not add up. For 300 px in 30 moves
        // the first lies 10 px along and the last 300.
        const float along =
            static_cast<float>(lengthPx * static_cast<double>(i) / static_cast<double>(moves));
        at = from + dir * along;
        input.queueTouch(0, engine::TouchPhase::Moved, at);
        session_->frame();
    }
    input.queueTouch(0, engine::TouchPhase::Ended, at);
    session_->frame();
}

}  // namespace velmora::headless
