/*
 * Turns a pointer click into an onClick call while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace velmora::engine {

void Button::onPointerClick(const PointerEvent& /*e*/) {
    if (isInteractable()) onClick.invoke();
}

}  // namespace velmora::engine
