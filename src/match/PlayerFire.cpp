/*
 * Lists the marker's strength and colour by name, after the base class's fields.
 */
#include "match/PlayerFire.h"

namespace velmora {

void PlayerFire::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("fireStrength", fireStrength);
    fields.add("nextColor", nextColor);
}

}  // namespace velmora
