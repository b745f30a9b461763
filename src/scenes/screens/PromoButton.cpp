// The main menu's advertisement: a poster of one of the cross-promoted games that changes
// every 1.5 s (the controller's rotation) and opens that game's store page when pressed.
#include "game/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"
#include "scenes/screens/ScreenPictures.h"

namespace velmora::screens {

void buildPromoButton(ScreenKit& kit, GameManager& gm) {
    GameObject* menu = gm.MenuPenelSet.get();
    if (!menu) return;
    constexpr Vec2 kPoster{216.0f, 144.0f};
    constexpr Vec2 kPlace{-170.0f, 40.0f};
    gm.alladbtns = promoPosterSprites(kit.scene());
    kit.label(*menu, "promoCaption", "MORE GAMES TO PLAY", {kPlace.x, kPlace.y + 100.0f},
              {300.0f, 36.0f}, kBodyFont - 4, kBodyColor, true, TextAlignment::MiddleCenter,
              {1.0f, 0.5f});
    GameObject& poster =
        kit.element(*menu, "badmintonimage_adshow", {1.0f, 0.5f}, {0.5f, 0.5f}, kPlace, kPoster);
    auto& image = poster.addComponent<engine::Image>();
    image.sprite = gm.alladbtns.front();
    poster.addComponent<engine::Button>().onClick.addPersistent(&gm, "clickadsbtnmainmenu");
    // An advertisement says so.
    GameObject& tag =
        kit.element(poster, "promoTag", {0.0f, 1.0f}, {0.0f, 1.0f}, {8.0f, -8.0f}, {48.0f, 28.0f});
    kit.rounded(tag, {48.0f, 28.0f}, {0.0f, 0.0f, 0.0f, 0.55f}, false);
    kit.label(tag, "promoTagText", "AD", {}, {48.0f, 28.0f}, kBodyFont - 8, kCaptionColor, true);
    gm.badmintonimage_adshow = &image;
}

}  // namespace velmora::screens
