// The profile screen: the name and country editors, the way on, and the free-XP video.
#include "game/GameManager.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

void buildProfileScreen(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen s = kit.screen(canvas, "EnterName", "YOUR PROFILE", kScreenCard);
    GameObject& card = *s.card;

    // The editors of the name and the country come with the profile's own widgets.
    GameObject& editor = kit.stretched(card, "enter_name_panel");
    kit.label(editor, "enterNameNameCaption", "NAME", {-300.0f, 130.0f}, {200.0f, 40.0f}, kBodyFont,
              kBodyColor, true, TextAlignment::MiddleLeft);
    kit.frame(editor, "enterNameNameBox", "Player", {80.0f, 130.0f}, {520.0f, 64.0f});
    kit.label(editor, "enterNameCountryCaption", "COUNTRY", {-300.0f, 44.0f}, {200.0f, 40.0f},
              kBodyFont, kBodyColor, true, TextAlignment::MiddleLeft);
    kit.frame(editor, "enterNameCountryBox", "Choose your flag", {80.0f, 44.0f}, {520.0f, 64.0f});
    kit.row(editor,
            {{"tournamentsButton", "TOURNAMENTS", Role::Neutral, {kit.key("tournamnet_panel")}},
             {"coinsButton", "COINS", Role::Neutral, {kit.key("showcoins_panel")}},
             {"giftButton", "GIFT", Role::Neutral, {kit.key("gift_btn")}},
             {"profileShopButton", "SHOP", Role::Neutral, {kit.key("store_btn_press_entername")}}},
            {0.0f, -70.0f}, kSmallButton);
    // On to mode selection; the main menu's outer object goes too, as from the main menu.
    kit.button(
        editor,
        {"enterNameContinue", "CONTINUE", Role::Go, {kit.key("enternameback"), kit.op("Play")}},
        {0.0f, bottomRow(kScreenCard, kWideButton)}, kWideButton);

    const Screen video = kit.subPanel(card, "rewarded_video_panel", "FREE XP", kScreenCard);
    kit.label(*video.root, "rewardedVideoText", "Watch a short video and earn 10 XP.",
              {0.0f, 60.0f}, {760.0f, 80.0f}, kBodyFont + 4, kBodyColor);
    kit.row(*video.root,
            {{"rewardedVideoWatch", "WATCH", Role::Confirm, {kit.key("rewarded_video_gift")}},
             {"rewardedVideoBack", "BACK", Role::Neutral, {kit.key("enternameback")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    video.root->setActive(false);

    gm.EnterName = s.root;
    gm.enter_name_panel = &editor;
    gm.rewarded_video_panel = video.root;
}

}  // namespace velmora::screens
