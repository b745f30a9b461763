// The small screens: coins, the gift video, its errors and the privacy policy.
#include "game/GameManager.h"
#include "scenes/screens/BalanceChip.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

// Builds five panels on the one canvas, each in the same order: a titled card, its text, its
// buttons, and last the panel's root stored in a GameManager field. Every button carries its own
// action, so the function keeps no state after it returns. gm.EnterName must be set before the
// call, because the coins panel's BACK button dereferences it while being built.
void buildSmallScreens(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen coins = kit.screen(canvas, "coinsShow_panel", "COINS", kDialogCard);
    kit.frame(*coins.card, "coinsBalance", "Your coins and XP", {0.0f, 30.0f}, {560.0f, 140.0f});
    // The two chips mirror each other about the card's middle, and the controller keeps the
    // address of what each call returns.
    gm.cash_total1 =
        &balanceChip(kit, *coins.card, "cash_total1", Balance::coins, {-120.0f, -70.0f});
    gm.bonus_xp1 = &balanceChip(kit, *coins.card, "bonus_xp1", Balance::xp, {120.0f, -70.0f});
    // The coins panel is opened from the profile screen and returns to it.
    kit.button(*coins.card, {"coinsBack", "BACK", Role::Leave, {kit.switchTo(*gm.EnterName)}},
               {0.0f, bottomRow(kDialogCard, kButton)}, kButton);
    gm.coinsShow_panel = coins.root;

    const Screen gift = kit.screen(canvas, "gift_panel", "GIFT", kDialogCard);
    // The 10 XP is fixed text, so a changed reward has to be edited here as well.
    kit.label(*gift.card, "giftText", "Watch a short video and earn 10 XP.", {0.0f, 30.0f},
              {620.0f, 80.0f}, kBodyFont + 2, kBodyColor);
    // WATCH uses the same key as the shop's FREE XP button, so a change to that key's handling
    // reaches both.
    kit.row(*gift.card,
            {{"giftWatch", "WATCH", Role::Confirm, {kit.key("rewarded_video_gift")}},
             {"giftBack", "BACK", Role::Leave, {kit.key("gift_btn_back")}}},
            {0.0f, bottomRow(kDialogCard, kButton)}, kButton);
    gm.gift_panel = gift.root;

    const Screen giftError = kit.screen(canvas, "error_gift_panel", "NO VIDEO", kPromptCard);
    kit.label(*giftError.card, "giftErrorText", "video is not available now.", {0.0f, 10.0f},
              {560.0f, 80.0f}, kBodyFont + 2, kBodyColor);
    // On this 360-high card bottomRow gives -180 + 38 + 34 = -108, which leaves 34 units under the
    // button.
    kit.button(*giftError.card,
               {"giftErrorBack", "BACK", Role::Leave, {kit.key("gift_error_back")}},
               {0.0f, bottomRow(kPromptCard, kButton)}, kButton);
    gm.error_gift_panel = giftError.root;

    const Screen network = kit.screen(canvas, "network_error_panel", "NO CONNECTION", kPromptCard);
    kit.label(*network.card, "networkErrorText", "The video could not be loaded.", {0.0f, 10.0f},
              {560.0f, 80.0f}, kBodyFont + 2, kBodyColor);
    // This key differs from the gift error's, so the two BACK buttons can be handled separately.
    kit.button(*network.card,
               {"networkErrorBack", "BACK", Role::Leave, {kit.key("error_panel_back")}},
               {0.0f, bottomRow(kPromptCard, kButton)}, kButton);
    gm.network_error_panel = network.root;

    const Screen privacy = kit.screen(canvas, "privacypolicy", "PRIVACY POLICY", kScreenCard);
    // Adjacent literals join into one string; only the \n marks break it, into three lines.
    kit.frame(*privacy.card, "privacyText",
              "The game keeps your progress on this device only.\nAdvertisements and analytics are "
              "shown and "
              "counted\nby their own services.",
              {0.0f, 40.0f}, {800.0f, 300.0f});
    // Neutral takes fillOf's final grey-blue, unlike the red BACK buttons above.
    kit.button(*privacy.card,
               {"privacyClose", "CLOSE", Role::Neutral, {kit.quitKey("privacy_policy_close")}},
               {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.privacypolicy = privacy.root;
}

}  // namespace velmora::screens
