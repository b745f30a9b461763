#pragma once
// The pointer events an interface element can take, implemented by the element components
// beside Behaviour. UiSystem sends a press to the nearest object, from the topmost element
// hit up through its parents, with a component that handles presses, and drags to the
// nearest one that handles drags; every enabled handling component of that object gets
// the event, in component order.
//
// Order for one press: pointer down; pointer held once per frame while it stays down;
// begin drag / drag (on frames it moved) / end drag for the drag handler; pointer up when
// it lifts, even away from the element; click when it lifts over the same object and the
// press was not taken over by a drag of another object (click cancelled at that moment).
#include "platform/ui/PointerEvent.h"

namespace velmora::engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Takes pointer down, held, up and click.
    virtual bool handlesPress() const { return false; }
    // Takes begin drag, drag and end drag.
    virtual bool handlesDrag() const { return false; }
    // Drags start only after the pointer moved UiSystem::kDragThresholdPixels from where it
    // went down; handlers that answer false get the drag from the first movement.
    virtual bool usesDragThreshold() const { return true; }

    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onPointerHeld(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
    virtual void onPointerClick(const PointerEvent& /*e*/) {}
    // A drag of another object took this press over: no click will come.
    virtual void onClickCancelled() {}
    virtual void onBeginDrag(const PointerEvent& /*e*/) {}
    virtual void onDrag(const PointerEvent& /*e*/) {}
    virtual void onEndDrag(const PointerEvent& /*e*/) {}
};

}  // namespace velmora::engine
