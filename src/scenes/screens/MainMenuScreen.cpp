// The main menu: the game's title, the big buttons and the row of small links.
#include "game/GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiAnimation.h"
#include "scenes/screens/BalanceChip.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

// Builds the menu on an object stretched over the canvas, without the titled card the other
// screens get from kit.screen. The finished menu is switched off and handed to gm.MenuPenelSet.
void buildMainMenu(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    GameObject& menu = kit.stretched(canvas, "MenuPenelSet");
    menu.addComponent<engine::Image>().color = kBackdrop;
    kit.label(menu, "gameTitle", "VELMORA COURT LEGENDS", {0.0f, -100.0f}, {1100.0f, 90.0f}, 64,
              kAccent, true, TextAlignment::MiddleCenter, {0.5f, 1.0f});
    kit.label(menu, "gameSubtitle", "3D BADMINTON", {0.0f, -165.0f}, {600.0f, 44.0f}, 30,
              kBodyColor, true, TextAlignment::MiddleCenter, {0.5f, 1.0f});

    // The name "playButton" is searched for right after this column to attach the pulse, and the
    // result is used without a null check. Keep the name in step and the column ahead of the
    // search.
    kit.column(menu,
               {{"playButton", "PLAY", Role::Go, {kit.op("Play")}},
                {"settingsButton", "SETTINGS", Role::Neutral, {kit.op("setting")}},
                {"shopButton", "SHOP", Role::Neutral, {kit.key("store_btn_press")}},
                {"quitButton", "QUIT", Role::Leave, {kit.quitKey("quit_button_show")}}},
               {0.0f, 100.0f}, kWideButton);
    // The invitation to play breathes gently.
    auto& pulse = kit.scene().find("playButton")->addComponent<engine::UiAnimation>();
    pulse.period = 1.6f;
    pulse.amplitude = 0.04f;
    // Both balances hang from the top right corner, 230 apart, and gm keeps their labels.
    gm.cash_total =
        &balanceChip(kit, menu, "cash_total", Balance::coins, {-360.0f, -36.0f}, {1.0f, 1.0f});
    gm.bonus_xp = &balanceChip(kit, menu, "bonus_xp", Balance::xp, {-130.0f, -36.0f}, {1.0f, 1.0f});

    // The row's height is measured from the menu's middle: minus half the reference height reaches
    // the bottom edge, and 60 lifts it back up. A reference height of 1080 would give -540 + 60 =
    // -480.
    kit.row(menu,
            {{"shareButton", "SHARE", Role::Neutral, {kit.key("share_us_game")}},
             {"rateButton", "RATE US", Role::Neutral, {kit.key("rate_us_game")}},
             {"moreGamesButton", "MORE GAMES", Role::Neutral, {kit.key("more_game")}},
             {"privacyButton", "PRIVACY", Role::Neutral, {kit.quitKey("privacy_policy")}}},
            {0.0f, -0.5f * kReference.y + 60.0f}, kSmallButton);
    menu.setActive(false);
    gm.MenuPenelSet = &menu;
}

}  // namespace velmora::screens
