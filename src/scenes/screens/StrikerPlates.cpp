// The strikers' plates on the match screen.
#include "game/GameManager.h"
#include "platform/ui/Image.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

// The strikers' plates on the match screen, under the score board: each striker's flag
// and name, which every match set-up fills.
void buildStrikerPlates(ScreenKit& kit, GameManager& gm) {
    GameObject* play = gm.gamePlayUI.get();
    if (!play) return;
    // Under the score board, one on each side of its centre line, clear of the match
    // screen's buttons in the top corners.
    constexpr Vec2 kPlate{330.0f, 48.0f};
    constexpr Vec2 kPlateFlag{60.0f, 40.0f};
    for (const bool isPlayer : {true, false}) {
        const float side = isPlayer ? -1.0f : 1.0f;
        GameObject& plate =
            kit.element(*play, isPlayer ? "playerPlate" : "opponentPlate", {0.5f, 1.0f},
                        {0.5f, 1.0f}, {side * (6.0f + 0.5f * kPlate.x), -116.0f}, kPlate);
        kit.rounded(plate, kPlate, kCard, false);
        GameObject& flag = kit.element(plate, isPlayer ? "player_f" : "opponent_f", {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {side * 125.0f, 0.0f}, kPlateFlag);
        auto& image = flag.addComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        Text& name = kit.label(plate, isPlayer ? "showPlayerName" : "opponentName",
                               isPlayer ? "Player" : "Opponent", {-side * 30.0f, 0.0f},
                               {240.0f, 40.0f}, kBodyFont - 2, kTitleColor, true,
                               isPlayer ? TextAlignment::MiddleLeft : TextAlignment::MiddleRight);
        // A long name is cut to its plate, never drawn over the flag or the other plate.
        name.overflow = engine::TextOverflow::Ellipsis;
        (isPlayer ? gm.player_f : gm.opponent_f) = &image;
        (isPlayer ? gm.showPlayerName : gm.opponentName) = &name;
    }
}

}  // namespace velmora::screens
