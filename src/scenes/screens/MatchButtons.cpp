// The match screen's own buttons.
#include "game/GameManager.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

// The match screen's own buttons: pause on the right and restart and the control switch on
// the left, each under its corner's score, clear of the far half and the shot controls.
void buildMatchButtons(ScreenKit& kit, GameManager& gm) {
    GameObject* play = gm.gamePlayUI.get();
    if (!play) return;
    kit.button(*play, {"pauseButton", "II", Role::Neutral, {kit.op("pauseMethod")}},
               {-58.0f, -170.0f}, {84.0f, 84.0f}, {1.0f, 1.0f});
    kit.button(*play, {"restartButton", "RESTART", Role::Neutral, {kit.op("restart_button")}},
               {110.0f, -160.0f}, {190.0f, 64.0f}, {0.0f, 1.0f});
    kit.button(*play,
               {"changeControlButton", "CONTROLS", Role::Neutral, {kit.key("changecontrol")}},
               {110.0f, -238.0f}, {190.0f, 64.0f}, {0.0f, 1.0f});
}

}  // namespace velmora::screens
