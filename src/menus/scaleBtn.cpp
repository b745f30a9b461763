/*
 * Schedules a named call that overwrites the object's local scale; other scaling lasts until the
 * next call.
 */
#include "menus/scaleBtn.h"

#include "platform/GameObject.h"

namespace velmora {

// The name must match the one added in exposeOperations().
void scaleBtn::start() { invokeRepeating("showRepeat", 1.0f, 1.0f); }

void scaleBtn::showRepeat() {
    transform().setLocalScale({kRestingScale, kRestingScale, kRestingScale});
}

void scaleBtn::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("showRepeat", this, &scaleBtn::showRepeat);
}

}  // namespace velmora
