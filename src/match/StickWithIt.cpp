/*
 * Copies the target's position, not its rotation or scale, on each update.
 */
#include "match/StickWithIt.h"

namespace velmora {

void StickWithIt::update() {
    if (const engine::GameObject* t = target.get())
        transform().setPosition(t->transform().position());
}

}  // namespace velmora
