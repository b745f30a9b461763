/*
 * Turns pointer events into the held and over flags, from which isPressed and the drawing tint
 * follow; release and disabling clear both.
 */
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"

namespace velmora::engine {

Color Selectable::currentTint() const {
    if (!isInteractable()) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

Graphic* Selectable::tintedGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return hasOwner() ? gameObject().getComponent<Graphic>() : nullptr;
}

void Selectable::onPointerDown(const PointerEvent& e) {
    held_ = true;
    over_ = e.overPressTarget;
}

void Selectable::onPointerHeld(const PointerEvent& e) { over_ = e.overPressTarget; }

void Selectable::onPointerUp(const PointerEvent& /*e*/) {
    held_ = false;
    over_ = false;
}

// over_ may stay set, but isPressed stays false until the next press, because onPointerHeld does
// not set held_ again.
void Selectable::onClickCancelled() { held_ = false; }

void Selectable::onDisable() {
    held_ = false;
    over_ = false;
}

void Selectable::exposeFields(Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("interactable", interactable);
}

}  // namespace velmora::engine
