// The strikers' plates on the match screen.
#include "game/GameManager.h"
#include "platform/ui/Image.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

// The strikers' plates on the match screen, in the top corners beside the scores: each
// striker's flag and name, which every match set-up fills.
void buildStrikerPlates(ScreenKit& kit, GameManager& gm) {
    GameObject* play = gm.gamePlayUI.get();
    if (!play) return;
    // Inward of each corner's score box (124 wide, 16 in from the edges), so the middle of
    // the top edge stays clear for the far half of the court.
    constexpr Vec2 kPlate{290.0f, 56.0f};
    constexpr float kPlateInset = 148.0f;
    constexpr Vec2 kPlateFlag{60.0f, 40.0f};
    for (const bool isPlayer : {true, false}) {
        const float side = isPlayer ? -1.0f : 1.0f;
        const float corner = isPlayer ? 0.0f : 1.0f;
        GameObject& plate =
            kit.element(*play, isPlayer ? "playerPlate" : "opponentPlate", {corner, 1.0f},
                        {corner, 1.0f}, {-side * kPlateInset, -16.0f}, kPlate);
        kit.rounded(plate, kPlate, kCard, false);
        GameObject& flag = kit.element(plate, isPlayer ? "player_f" : "opponent_f", {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {side * 105.0f, 0.0f}, kPlateFlag);
        auto& image = flag.addComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        Text& name = kit.label(plate, isPlayer ? "showPlayerName" : "opponentName",
                               isPlayer ? "Player" : "Opponent", {-side * 32.0f, 0.0f},
                               {200.0f, 40.0f}, kBodyFont - 2, kTitleColor, true,
                               isPlayer ? TextAlignment::MiddleLeft : TextAlignment::MiddleRight);
        // A long name is cut to its plate, never drawn over the flag or the other plate.
        name.overflow = engine::TextOverflow::Ellipsis;
        (isPlayer ? gm.player_f : gm.opponent_f) = &image;
        (isPlayer ? gm.showPlayerName : gm.opponentName) = &name;
    }
}

}  // namespace velmora::screens
