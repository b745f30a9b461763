/*
 * Holds one flag, shown, and pushes it onto the registered objects and behaviours and the caption.
 * start reads the flag from the preferences, setShown changes and stores it, and both end in
 * apply, which does the pushing. Pieces handed to add take the flag at once.
 */
#include "menus/DeveloperOverlay.h"

#include "game/SavedProgress.h"
#include "platform/Input.h"
#include "platform/ui/Text.h"

namespace velmora {

namespace {

constexpr int kShown = 1;
constexpr int kHidden = 0;

}  // namespace

void DeveloperOverlay::add(engine::GameObject& item) {
    items_.emplace_back(&item);
    item.setActive(shown);
}

void DeveloperOverlay::add(engine::Behaviour& tool) {
    tools_.emplace_back(&tool);
    tool.setEnabled(shown);
}

void DeveloperOverlay::setShown(bool show) {
    shown = show;
    progress::write(prefs(), progress::developerOverlay, show ? kShown : kHidden);
    apply();
}

void DeveloperOverlay::start() {
    // Any stored value other than 1 counts as hidden.
    shown = progress::read(prefs(), progress::developerOverlay) == kShown;
    apply();
}

void DeveloperOverlay::update() {
    if (input().getKeyDown(kSwitchKey)) toggle();
}

void DeveloperOverlay::apply() {
    if (shown && !built_ && build) {
        // Set before the call, so a build that calls setShown cannot start a second one. Building
        // comes before the loops, so they cover the pieces it hands over.
        built_ = true;
        build(*this);
    }
    for (const auto& item : items_)
        if (engine::GameObject* o = item.get()) o->setActive(shown);
    for (const auto& tool : tools_)
        if (engine::Behaviour* b = tool.get()) b->setEnabled(shown);
    if (engine::Text* caption = overlaySwitchText.get())
        caption->text = shown ? "DEVELOPER TOOLS: ON" : "DEVELOPER TOOLS: OFF";
}

void DeveloperOverlay::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("toggle", this, &DeveloperOverlay::toggle);
    ops.add("setShown", this, &DeveloperOverlay::setShown);
}

void DeveloperOverlay::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("shown", shown);
}

}  // namespace velmora
