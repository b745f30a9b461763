// The open match's set-up: a flag picker for each striker and the opponent's name.
#include <string>

#include "game/GameManager.h"
#include "scenes/screens/BalanceChip.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

void buildOpenMatch(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen s = kit.screen(canvas, "openmatch_panel", "OPEN MATCH", kScreenCard);
    constexpr Vec2 kArrow{76.0f, 76.0f};
    constexpr Vec2 kFlag{180.0f, 120.0f};
    struct Picker {
        const char* caption;
        float x;
        const char* flag;
        const char* left;
        const char* right;
        const char* leftKey;
        const char* rightKey;
    };
    const Picker pickers[] = {
        {"YOU", -220.0f, "playerFlag_openmatch", "playerleftbtn_openmatch",
         "playerrightbtn_openmatch", "player_left_btn", "player_right_btn"},
        {"OPPONENT", 220.0f, "opponentflag_openmatch", "opponentleftbtn_openmatch",
         "opponentrightbtn_openmatch", "opponent_left_btn", "opponent_right_btn"},
    };
    for (const Picker& p : pickers) {
        kit.label(*s.card, std::string(p.flag) + "Caption", p.caption, {p.x, 150.0f},
                  {300.0f, 40.0f}, kBodyFont, kBodyColor, true);
        kit.frame(*s.card, p.flag, "", {p.x, 60.0f}, kFlag);
        kit.button(*s.card, {p.left, "<", Role::Neutral, {kit.quitKey(p.leftKey)}},
                   {p.x - 140.0f, 60.0f}, kArrow);
        kit.button(*s.card, {p.right, ">", Role::Neutral, {kit.quitKey(p.rightKey)}},
                   {p.x + 140.0f, 60.0f}, kArrow);
    }
    kit.frame(*s.card, "openMatchOpponentName", "Opponent", {0.0f, -60.0f}, {520.0f, 64.0f});
    gm.game_mode_savedTickets_openmatch = &balanceChip(
        kit, *s.card, "game_mode_savedTickets_openmatch", Balance::coins, {-120.0f, -135.0f});
    gm.game_mode_savedXP_openmatch =
        &balanceChip(kit, *s.card, "game_mode_savedXP_openmatch", Balance::xp, {120.0f, -135.0f});
    kit.row(*s.card,
            {{"openMatchPlay",
              "PLAY",
              Role::Go,
              {kit.key("openchallengematchbool"), kit.key("openmatchplay")}},
             {"openMatchBack", "BACK", Role::Leave, {kit.op("Back")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.openmatch_panel = s.root;
}

}  // namespace velmora::screens
