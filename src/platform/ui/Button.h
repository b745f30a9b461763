#pragma once
// A push button: clicks (calls onClick) when the pointer that went down on it lifts over
// it again, while it is interactable. Moving off and back on before lifting still clicks;
// lifting elsewhere, or a scroll view taking the press over as a drag, does not.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace velmora::engine {

class Button : public Selectable {
    VELMORA_COMPONENT(Button)

public:
    UiEvent onClick;

    void onPointerClick(const PointerEvent& e) override;
};

}  // namespace velmora::engine
