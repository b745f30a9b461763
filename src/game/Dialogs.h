#pragma once
// The dialogs of the match scene, as one plain record held by GameManager; the scene fills
// every field. Field order is the game's own.
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace velmora {

struct Dialogs {
    engine::Ref<engine::GameObject> youWinDialog;
    engine::Ref<engine::GameObject> youLoseDialog;
    engine::Ref<engine::GameObject> pauseDialog;
    engine::Ref<engine::GameObject> quitDialog;
    engine::Ref<engine::GameObject> settingDialog;
    engine::Ref<engine::GameObject> SecondRoundPanel;
    engine::Ref<engine::GameObject> pause_Panel_forTM;
    engine::Ref<engine::GameObject> youlose_text_image;
    engine::Ref<engine::GameObject> youwin_text_image;
    engine::Ref<engine::GameObject> restart_not_enough_dialog;
    engine::Ref<engine::GameObject> restart_networkError_dialog;
    engine::Ref<engine::GameObject> youLoseDialog_tournament;
};

}  // namespace velmora
