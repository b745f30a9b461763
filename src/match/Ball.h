#pragma once
// Marks the shuttle. The rules recognise the shuttle by its object name "Ball"; this
// marker carries no fields and no operations.
#include "platform/Behaviour.h"

namespace velmora {

class Ball : public engine::Behaviour {
    VELMORA_COMPONENT(Ball)
};

}  // namespace velmora
