// The match scene's screens: the canvas above the match screen, every menu screen and
// dialog on it in drawing order, and the match screen's own buttons and plates. Each
// screen is built in its own file under scenes/screens/ with the shared ScreenKit.
#include "scenes/MatchScreens.h"

#include "game/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"
#include "scenes/screens/ScreenLook.h"

namespace velmora {

void buildMatchScreens(engine::Scene& scene, GameManager& gm) {
    using namespace screens;
    ScreenKit kit(scene, gm);
    fillCareerData(gm);
    engine::GameObject& canvasObject = scene.createObject("MenuCanvas");
    canvasObject.addComponent<engine::RectTransform>();
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    canvas.referenceResolution = kReference;
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = kScreensSortOrder;

    // Later siblings draw on top: the win dialog, the screens, then the other dialogs
    // over them, then the prompts that open over dialogs and league screens.
    buildWinDialog(kit, canvasObject, gm);
    buildMainMenu(kit, canvasObject, gm);
    buildPromoButton(kit, gm);
    buildProfileScreen(kit, canvasObject, gm);
    buildModeSelection(kit, canvasObject, gm);
    buildTournamentScreens(kit, canvasObject, gm);
    buildOpenMatch(kit, canvasObject, gm);
    buildSmallScreens(kit, canvasObject, gm);
    buildDialogs(kit, canvasObject, gm);
    buildPrompts(kit, canvasObject, gm);
    buildMatchButtons(kit, gm);
    buildStrikerPlates(kit, gm);

    // The main menu's outer object starts shown: the menus, not the match, come first.
    if (engine::GameObject* menu = gm.MainMenu.get()) menu->setActive(true);
}

}  // namespace velmora
