#include "frontend/input/KeyboardShortcuts.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"

namespace velmora::frontend {

KeyboardShortcuts::KeyboardShortcuts()
    : bindings_{{{"a", "left", "1"}, {"shootLeft"}, "shootBtn", 45.0f},
                {{"s", "up", "2"}, {"shootStraight"}, "shootBtn", 90.0f},
                {{"d", "right", "3"}, {"shootRight"}, "shootBtn", 135.0f},
                {{"p", "escape"}, {"pauseButton", "PauseButton", "pause"}, "", 0.0f}} {}

bool KeyboardShortcuts::keyDown(const std::string& key, engine::Engine& engine) const {
    const engine::UiSystem* ui = engine.module<engine::UiSystem>();
    if (!ui) return false;
    for (const engine::InputField* f : engine.scene().findComponents<engine::InputField>())
        if (f->isFocused()) return false;
    for (const Binding& b : bindings_) {
        if (std::find(b.keys.begin(), b.keys.end(), key) == b.keys.end()) continue;
        for (const std::string& name : b.buttons) {
            for (const engine::GameObject* o : engine.scene().findAll(name)) {
                if (!o->getComponent<engine::Button>() || !ui->isShowing(*o)) continue;
                const auto centre = ui->screenCenter(*o);
                if (!centre) continue;
                engine.input().queueTouch(kShortcutFinger, engine::TouchPhase::Began, *centre);
                engine.input().queueTouch(kShortcutFinger, engine::TouchPhase::Ended, *centre);
                return true;
            }
        }
        if (b.swipeControl.empty()) return false;
        for (const engine::GameObject* o : engine.scene().findAll(b.swipeControl)) {
            if (!ui->isShowing(*o)) continue;
            const auto centre = ui->screenCenter(*o);
            if (!centre) continue;
            constexpr float kDegrees = 3.14159265f / 180.0f;
            const engine::Vec2 end{centre->x + kSwipePixels * std::cos(b.swipeAngleDeg * kDegrees),
                                   centre->y + kSwipePixels * std::sin(b.swipeAngleDeg * kDegrees)};
            engine.input().queueTouch(kShortcutFinger, engine::TouchPhase::Began, *centre);
            engine.input().queueTouch(kShortcutFinger, engine::TouchPhase::Moved, end);
            engine.input().queueTouch(kShortcutFinger, engine::TouchPhase::Ended, end);
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace velmora::frontend
