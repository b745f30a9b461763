#pragma once
// Keeps the player's name field showing the stored name while it is not being edited. The
// game writes the name back to "Player" at every start, at every league entry and when a
// tournament ends, so a field that kept its earlier text would show a name the game no
// longer uses; the default "Player" shows as an empty field with its placeholder. While
// the player types, the field and the store change together (the field writes each change).
#include "platform/Behaviour.h"

namespace velmora {

class StoredNameField : public engine::Behaviour {
    VELMORA_COMPONENT(StoredNameField)
public:
    void update() override;
};

}  // namespace velmora
