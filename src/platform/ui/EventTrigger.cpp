/*
 * Forwards each pointer callback to its own UiEvent and drops the event data. What it claims to
 * handle follows from which events have listeners at the time of asking.
 */
#include "platform/ui/EventTrigger.h"

namespace velmora::engine {

bool EventTrigger::handlesPress() const {
    // One listener is enough to claim the whole press; events without listeners are still invoked.
    return !pointerDown.empty() || !pointerUp.empty() || !pointerClick.empty();
}

bool EventTrigger::handlesDrag() const {
    return !beginDrag.empty() || !drag.empty() || !endDrag.empty();
}

void EventTrigger::onPointerDown(const PointerEvent& /*e*/) { pointerDown.invoke(); }
void EventTrigger::onPointerUp(const PointerEvent& /*e*/) { pointerUp.invoke(); }
void EventTrigger::onPointerClick(const PointerEvent& /*e*/) { pointerClick.invoke(); }
void EventTrigger::onBeginDrag(const PointerEvent& /*e*/) { beginDrag.invoke(); }
void EventTrigger::onDrag(const PointerEvent& /*e*/) { drag.invoke(); }
void EventTrigger::onEndDrag(const PointerEvent& /*e*/) { endDrag.invoke(); }

}  // namespace velmora::engine
