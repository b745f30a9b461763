#pragma once
// Base of the elements a player works: buttons, sliders, the drop-down and the text field.
// It keeps the interactable switch and the pressed state for drawing (held down with the
// pointer over it), and the tint the front end multiplies into `targetGraphic` (or the
// element's own graphic). A non-interactable element still takes the press, so nothing
// below it reacts, but does nothing with it (see UiSystem).
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace velmora::engine {

class Selectable : public Behaviour, public PointerHandler {
public:
    PointerHandler* asPointerHandler() final { return this; }
    const PointerHandler* asPointerHandler() const final { return this; }

public:
    Selectable() = default;
    // A copy keeps the settings, not a press in progress.
    Selectable(const Selectable& o)
        : Behaviour(o),
          PointerHandler(o),
          interactable(o.interactable),
          normalColor(o.normalColor),
          pressedColor(o.pressedColor),
          disabledColor(o.disabledColor),
          targetGraphic(o.targetGraphic) {}

    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic tinted by the state; empty means the first graphic on this object.
    Ref<Graphic> targetGraphic;

    // Interactable, enabled and shown.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down with the pointer over it, for drawing.
    bool isPressed() const { return held_ && over_ && isInteractable(); }
    // The tint for the current state.
    Color currentTint() const;
    // The graphic the tint applies to, or nullptr.
    Graphic* tintedGraphic() const;

    bool handlesPress() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerHeld(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onClickCancelled() override;
    void onDisable() override;
    void exposeFields(Fields& fields) override;

private:
    bool held_ = false;
    bool over_ = false;
};

}  // namespace velmora::engine
