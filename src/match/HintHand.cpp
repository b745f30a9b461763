/*
 * Turns the hand object on each time this component is enabled.
 */
#include "match/HintHand.h"

#include "platform/ui/RefHelpers.h"

namespace velmora {

void HintHand::onEnable() { engine::setShown(thumb_anim, true); }

}  // namespace velmora
