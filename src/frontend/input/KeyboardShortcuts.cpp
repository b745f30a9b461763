/*
 * Plays a key press as a finger on the screen, so shortcuts take the same path as touches. keyDown
 * finds the key's binding, taps the first of its buttons that is showing, and otherwise swipes
 * from its control. The result tells whether touches were queued; the engine handles them when it
 * processes its input.
 */
#include "frontend/input/KeyboardShortcuts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"

namespace velmora::frontend {

// Each binding lists its keys, the button names to try in order, the control to swipe when none of
// them shows, and the swipe's angle in degrees. An empty control means there is no swipe to fall
// back on.
KeyboardShortcuts::KeyboardShortcuts()
    : bindings_{{{"a", "left", "1"}, {"shootLeft"}, "shootBtn", 45.0f},
                {{"s", "up", "2"}, {"shootStraight"}, "shootBtn", 90.0f},
                {{"d", "right", "3"}, {"shootRight"}, "shootBtn", 135.0f},
                {{"p", "escape"}, {"pauseButton", "PauseButton", "pause"}, "", 0.0f}} {}

namespace {

// The screen centre of the first object of that name that is showing (and, when asked, is
// a button), where a shortcut's finger goes down.
std::optional<engine::Vec2> showingCentre(engine::Engine& engine, const engine::UiSystem& ui,
                                          const std::string& name, bool buttonsOnly) {
    // Several objects may share a name, so a hidden one, or one without a centre, doesn't end the
    // search.
    for (const engine::GameObject* o : engine.scene().findAll(name)) {
        if (buttonsOnly && !o->getComponent<engine::Button>()) continue;
        if (!ui.isShowing(*o)) continue;
        if (const auto centre = ui.screenCenter(*o)) return *centre;
    }
    return std::nullopt;
}

}  // namespace

bool KeyboardShortcuts::keyDown(const std::string& key, engine::Engine& engine) const {
    const engine::UiSystem* ui = engine.module<engine::UiSystem>();
    if (!ui) return false;
    // While a text field has the focus, letters and arrows belong to its text and must not trigger
    // a shortcut.
    for (const engine::InputField* f : engine.scene().findComponents<engine::InputField>())
        if (f->isFocused()) return false;
    const auto binding = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
        return std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end();
    });
    if (binding == bindings_.end()) return false;
    engine::Input& input = engine.input();
    for (const std::string& name : binding->buttons) {
        if (const auto centre = showingCentre(engine, *ui, name, /*buttonsOnly=*/true)) {
            // Began and Ended at the same point make a tap, with no movement that could read as a
            // drag.
            input.queueTouch(kShortcutFinger, engine::TouchPhase::Began, *centre);
            input.queueTouch(kShortcutFinger, engine::TouchPhase::Ended, *centre);
            return true;
        }
    }
    if (binding->swipeControl.empty()) return false;
    return swipe(binding->swipeControl, binding->swipeAngleDeg, engine);
}

bool KeyboardShortcuts::showing(const std::string& name, engine::Engine& engine) {
    const engine::UiSystem* ui = engine.module<engine::UiSystem>();
    return ui && showingCentre(engine, *ui, name, /*buttonsOnly=*/false).has_value();
}

// Unlike the button lookup, this accepts an object without a Button component, since the control
// need not be one.
bool KeyboardShortcuts::swipe(const std::string& control, float angleDeg, engine::Engine& engine) {
    const engine::UiSystem* ui = engine.module<engine::UiSystem>();
    if (!ui) return false;
    const auto centre = showingCentre(engine, *ui, control, /*buttonsOnly=*/false);
    if (!centre) return false;
    engine::Input& input = engine.input();
    constexpr float kDegrees = 3.14159265f / 180.0f;
    const float angle = angleDeg * kDegrees;
    // Angles run counterclockwise from the right with y up: 90 ends kSwipePixels straight above
    // the centre, 45 about 0.71 of that along both axes.
    const engine::Vec2 end{centre->x + kSwipePixels * std::cos(angle),
                           centre->y + kSwipePixels * std::sin(angle)};
    // The order matters: the finger has to be down before it moves, and the Moved step carries it
    // to the end point before it lifts there.
    input.queueTouch(kShortcutFinger, engine::TouchPhase::Began, *centre);
    input.queueTouch(kShortcutFinger, engine::TouchPhase::Moved, end);
    input.queueTouch(kShortcutFinger, engine::TouchPhase::Ended, end);
    return true;
}

}  // namespace velmora::frontend
