/*
 * Keeps one on-screen button highlighted and taps it on request. Moving, pressing and refreshing
 * each work out afresh which buttons can be pressed, so only the focused reference and that
 * button's saved look last between calls. Moving and pressing refresh first, which drops a focus
 * that no longer counts before it is used. The choice of the next button is plain geometry on
 * screen centres, and a single private method changes and restores the look.
 */
#include "frontend/input/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace velmora::frontend {

namespace {

struct Candidate {
    engine::Button* button = nullptr;
    engine::Vec2 centre{};
};

// Walks up the parents starting with the object itself, so a button counts as within itself; a
// null object gives false.
bool within(const engine::GameObject* o, const engine::GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// The buttons a thumb could press now, in scene order.
std::vector<Candidate> pressable(engine::Engine& engine) {
    std::vector<Candidate> out;
    const engine::UiSystem* ui = engine.module<engine::UiSystem>();
    if (!ui) return out;
    for (engine::Button* b : engine.scene().findComponents<engine::Button>()) {
        const engine::GameObject& o = b->gameObject();
        if (!b->isInteractable() || !ui->isShowing(o)) continue;
        const auto centre = ui->screenCenter(o);
        if (!centre) continue;
        // Covered by a dialog or another button: a tap there would not reach it.
        const engine::Graphic* top = engine::UiSystem::raycast(engine.scene(), *centre);
        // The topmost graphic may be a label or picture deeper in the button's own hierarchy, so a
        // hit on any descendant counts; no hit at all rules the button out.
        if (!top || !within(&top->gameObject(), o)) continue;
        out.push_back({b, *centre});
    }
    return out;
}

}  // namespace

int MenuFocus::step(const std::vector<engine::Vec2>& centres, int current, int dx, int dy) {
    if (centres.empty()) return -1;
    if (current < 0 || current >= static_cast<int>(centres.size())) {
        // With y up, the largest y wins and equal heights go to the smallest x: of (40,50),
        // (10,50) and (0,80) the last is taken. Heights are compared exactly, so a button even
        // slightly higher comes first.
        const auto topLeft = std::min_element(
            centres.begin(), centres.end(),
            [](engine::Vec2 a, engine::Vec2 b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
        return static_cast<int>(topLeft - centres.begin());
    }
    const engine::Vec2 from = centres[static_cast<std::size_t>(current)];
    int best = current;
    float bestCost = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const float ox = centres[i].x - from.x;
        const float oy = centres[i].y - from.y;
        // The dot product with the step gives the distance along the direction asked; the cross
        // product below gives the offset to either side of it.
        const float ahead = ox * static_cast<float>(dx) + oy * static_cast<float>(dy);
        if (ahead <= 0.5f) continue;  // behind, beside, or the same spot
        const float sideways = std::abs(ox * static_cast<float>(dy) - oy * static_cast<float>(dx));
        // For a step right, a button at offset (100,0) costs 100 and one at (40,40) costs 40 + 2 *
        // 40 = 120, so the one straight ahead wins although it is farther.
        const float cost = ahead + 2.0f * sideways;
        // Strictly less, so of two equal costs the earlier index stays.
        if (cost < bestCost) {
            bestCost = cost;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void MenuFocus::move(int dx, int dy, engine::Engine& engine) {
    refresh(engine);
    const std::vector<Candidate> candidates = pressable(engine);
    std::vector<engine::Vec2> centres;
    int current = -1;
    for (const Candidate& c : candidates) {
        // Each candidate adds exactly one centre, so an index into centres is also an index into
        // candidates. Without a focus this stays -1 and the step starts from the top left.
        if (&c.button->gameObject() == focused_.get()) current = static_cast<int>(centres.size());
        centres.push_back(c.centre);
    }
    const int next = step(centres, current, dx, dy);
    // When nothing lies ahead, the step returns the current index and focusing the same button
    // again changes nothing.
    if (next >= 0) focus(&candidates[static_cast<std::size_t>(next)].button->gameObject());
}

bool MenuFocus::press(engine::Engine& engine) {
    refresh(engine);
    engine::GameObject* o = focused_.get();
    const engine::UiSystem* ui = engine.module<engine::UiSystem>();
    if (!o || !ui) return false;
    const auto centre = ui->screenCenter(*o);
    if (!centre) return false;
    // Both phases go to the same point on the same finger. True means the tap was queued, not that
    // the button has reacted.
    engine.input().queueTouch(kFocusFinger, engine::TouchPhase::Began, *centre);
    engine.input().queueTouch(kFocusFinger, engine::TouchPhase::Ended, *centre);
    return true;
}

void MenuFocus::refresh(engine::Engine& engine) {
    engine::GameObject* o = focused_.get();
    if (!o) return;
    const std::vector<Candidate> candidates = pressable(engine);
    const bool counts = std::any_of(candidates.begin(), candidates.end(), [o](const Candidate& c) {
        return &c.button->gameObject() == o;
    });
    if (!counts) focus(nullptr);
}

void MenuFocus::focus(engine::GameObject* button) {
    // The old button gets its look back before the saved values are overwritten below. Both
    // branches skip a button that is already focused; otherwise its tint would be saved as its own
    // colour and its size would grow to 1.12 * 1.12 = 1.2544.
    if (engine::GameObject* old = focused_.get(); old && old != button) {
        if (auto* b = old->getComponent<engine::Button>()) b->normalColor = restoreColor_;
        old->transform().setLocalScale(restoreScale_);
    }
    if (button && button != focused_.get()) {
        if (auto* b = button->getComponent<engine::Button>()) {
            restoreColor_ = b->normalColor;
            b->normalColor = kFocusTint;
        }
        restoreScale_ = button->transform().localScale();
        button->transform().setLocalScale(restoreScale_ * kFocusScale);
    }
    focused_ = button;
}

}  // namespace velmora::frontend
