// The match screen's own buttons.
#include "game/GameManager.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

// The match screen's own buttons: pause at the top right, restart and the control switch
// at the top left, clear of the score board and the shot controls.
void buildMatchButtons(ScreenKit& kit, GameManager& gm) {
    GameObject* play = gm.gamePlayUI.get();
    if (!play) return;
    kit.button(*play, {"pauseButton", "II", Role::Neutral, {kit.op("pauseMethod")}},
               {-60.0f, -60.0f}, {84.0f, 84.0f}, {1.0f, 1.0f});
    kit.button(*play, {"restartButton", "RESTART", Role::Neutral, {kit.op("restart_button")}},
               {110.0f, -50.0f}, {190.0f, 64.0f}, {0.0f, 1.0f});
    kit.button(*play,
               {"changeControlButton", "CONTROLS", Role::Neutral, {kit.key("changecontrol")}},
               {110.0f, -128.0f}, {190.0f, 64.0f}, {0.0f, 1.0f});
}

}  // namespace velmora::screens
