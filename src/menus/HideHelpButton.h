#pragma once
// Sits on the match screen's help button and decides, when the button first becomes
// active, whether it shows: it hides when the player has dismissed it ("help" reads 2) and
// shows otherwise. The controller writes "help" 1 at every start of the match scene, so a
// button that starts together with the scene always shows. It has no fields.
#include "platform/Behaviour.h"

namespace velmora {

class HideHelpButton : public engine::Behaviour {
    VELMORA_COMPONENT(HideHelpButton)
public:
    void start() override;
};

}  // namespace velmora
