#pragma once
// On the swipe hint of the match screen: each time the hint shows, so does its hand
// `thumb_anim` (a child of the hint, tapping on the shot control). The first drag on the
// control hides the hand (SimpleActionExample), so it never covers the finger; the next
// showing of the hint brings it back.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace velmora {

class HintHand : public engine::Behaviour {
    VELMORA_COMPONENT(HintHand)
public:
    // The hand; set by the scene.
    engine::Ref<engine::GameObject> thumb_anim;

    void onEnable() override;
};

}  // namespace velmora
