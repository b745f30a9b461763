// Mode selection: the four ways to play, the profile and the shop.
#include "game/GameManager.h"
#include "scenes/screens/BalanceChip.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

void buildModeSelection(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen s = kit.screen(canvas, "ModeSelection", "CHOOSE A MODE", kScreenCard);
    constexpr Vec2 kModeButton{380.0f, 96.0f};
    GameObject& card = *s.card;
    // The friendly match: the practice kind for the match end, the 3D objects, then the start.
    kit.button(
        card,
        {"friendlyButton",
         "FRIENDLY MATCH",
         Role::Go,
         {kit.key("practicematchbool"), kit.op("showgameplayobjects"), kit.key("friendlypress")}},
        {-200.0f, 120.0f}, kModeButton);
    kit.button(card, {"leaguesButton", "LEAGUES", Role::Go, {kit.quitKey("allleaguesbtnclickf")}},
               {200.0f, 120.0f}, kModeButton);
    kit.button(card,
               {"openMatchButton", "OPEN MATCH", Role::Go, {kit.quitKey("openmatchbtnclickf")}},
               {-200.0f, 0.0f}, kModeButton);
    kit.button(card, {"tournamentButton", "TOURNAMENTS", Role::Go, {kit.key("tournamentPress")}},
               {200.0f, 0.0f}, kModeButton);
    gm.game_mode_savedTickets =
        &balanceChip(kit, card, "game_mode_savedTickets", Balance::coins, {-120.0f, -128.0f});
    gm.game_mode_savedXP =
        &balanceChip(kit, card, "game_mode_savedXP", Balance::xp, {120.0f, -128.0f});
    // The profile's edit key opens the profile unless this reads "Player".
    gm.tournamnet_player_name =
        &kit.label(card, "tournamnet_player_name", "Set your name and flag under PROFILE",
                   {0.0f, -76.0f}, {760.0f, 40.0f}, kBodyFont - 2, kBodyColor);
    kit.row(card,
            {{"profileEditButton", "PROFILE", Role::Neutral, {kit.key("profile_edit_btn_press")}},
             {"modeShopButton", "SHOP", Role::Neutral, {kit.key("store_btn_press_modeSelect")}},
             {"modeBackButton", "BACK", Role::Leave, {kit.op("Back")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.ModeSelection = s.root;
}

}  // namespace velmora::screens
