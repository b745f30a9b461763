#pragma once
// Pointer events of one element wired to operations, as a scene's event trigger does (the
// flag list's pointer down and up). It takes presses when any of pointerDown, pointerUp
// or pointerClick has a listener, and drags when any drag event has one, so a trigger
// with only press listeners inside a scroll view leaves the dragging to the view; its
// pointer up still comes when the finger lifts. Listeners get no event value.
#include "platform/Behaviour.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace velmora::engine {

class EventTrigger : public Behaviour, public PointerHandler {
    VELMORA_COMPONENT(EventTrigger)
public:
    PointerHandler* asPointerHandler() final { return this; }
    const PointerHandler* asPointerHandler() const final { return this; }

public:
    UiEvent pointerDown;
    UiEvent pointerUp;
    UiEvent pointerClick;
    UiEvent beginDrag;
    UiEvent drag;
    UiEvent endDrag;

    bool handlesPress() const override;
    bool handlesDrag() const override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
};

}  // namespace velmora::engine
