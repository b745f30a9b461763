// The prompts over dialogs and league screens: leaving a tournament, and the shop.
#include "game/GameManager.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

void buildPrompts(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen quit =
        kit.screen(canvas, "tournament_Quit_panel", "LEAVE THE TOURNAMENT?", kPromptCard);
    kit.label(*quit.card, "tournamentQuitText", "Your progress in this league will be lost.",
              {0.0f, 10.0f}, {580.0f, 70.0f}, kBodyFont, kBodyColor);
    kit.row(*quit.card,
            {{"tournamentQuitYes", "YES", Role::Leave, {kit.quitKey("yes")}},
             {"tournamentQuitNo", "NO", Role::Go, {kit.quitKey("no")}}},
            {0.0f, bottomRow(kPromptCard, kButton)}, kButton);
    gm.tournament_Quit_panel = quit.root;

    // The shop, in its own file.
    buildShopScreen(kit, canvas, gm);
}

}  // namespace velmora::screens
