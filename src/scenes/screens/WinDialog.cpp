// The win dialog: the match's reward and the balances after it, the double-reward video,
// and the two button groups of which the match end shows the one of its match kind.
#include <string>

#include "game/GameManager.h"
#include "platform/Ref.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

namespace {

// One of the rewards: its caption, where it stands, its labels' names and first texts, and
// the controller fields that hold them.
struct Amount {
    const char* caption;
    float x;
    const char* reward;
    const char* total;
    const char* start;
    engine::Ref<Text>* rewardField;
    engine::Ref<Text>* totalField;
};

// The match's reward (the double-reward video rewrites it) and the balances after it.
void buildRewards(ScreenKit& kit, GameObject& card, GameManager& gm) {
    GameObject& reward = kit.frame(card, "youWinReward", "", {0.0f, 70.0f}, {600.0f, 120.0f});
    const Amount amounts[] = {
        {"COINS", -150.0f, "showwinpanelrewardcoins", "coins_total_onMatchWin_panel", "25",
         &gm.showwinpanelrewardcoins, &gm.coins_total_onMatchWin_panel},
        {"XP", 150.0f, "showwinpanelrewardxp", "xp_on_win", "10", &gm.showwinpanelrewardxp,
         &gm.xp_on_win},
    };
    for (const Amount& a : amounts) {
        // The caption, the match's "+25" below it, and the balance after it at the foot.
        kit.label(reward, std::string(a.reward) + "Caption", a.caption, {a.x, 36.0f},
                  {240.0f, 30.0f}, kBodyFont, kBodyColor, true);
        kit.label(reward, std::string(a.reward) + "Plus", "+", {a.x - 45.0f, -4.0f}, {30.0f, 52.0f},
                  kTitleFont, kAccent, true);
        Text& gained = kit.label(reward, a.reward, a.start, {a.x + 20.0f, -4.0f}, {100.0f, 52.0f},
                                 kTitleFont, kAccent, true, TextAlignment::MiddleLeft);
        kit.label(reward, std::string(a.total) + "Caption", "total", {a.x - 20.0f, -44.0f},
                  {80.0f, 24.0f}, kBodyFont - 6, kBodyColor, false, TextAlignment::MiddleRight);
        Text& total = kit.label(reward, a.total, "0", {a.x + 70.0f, -44.0f}, {90.0f, 24.0f},
                                kBodyFont - 6, kBodyColor, true, TextAlignment::MiddleLeft);
        *a.rewardField = &gained;
        *a.totalField = &total;
    }
}

// Two button groups in the same place; the match end shows the one of its match kind:
// a non-league match restarts or leaves, a league match goes on to the next round or
// back to the league's bracket.
void buildButtonGroups(ScreenKit& kit, GameObject& card, GameManager& gm) {
    const Vec2 row{0.0f, bottomRow(kDialogCard, kButton)};
    GameObject& friendlyButtons = kit.stretched(card, "friendly_win_panel_btns");
    kit.row(friendlyButtons,
            {{"winRestart",
              "RESTART",
              Role::Go,
              {kit.op("hidebannerOnRestart"), kit.op("restart_button")}},
             {"winMenu", "MENU", Role::Neutral, {kit.op("menuButton")}}},
            row, kButton);
    GameObject& leagueButtons = kit.stretched(card, "tournament_win_panel_btns");
    kit.row(leagueButtons,
            {{"winNextMatch", "NEXT MATCH", Role::Go, {kit.op("tournamentNext")}},
             {"winLeague", "BRACKET", Role::Neutral, {kit.quitKey("next_tournament")}}},
            row, kButton);
    leagueButtons.setActive(false);
    gm.friendly_win_panel_btns = &friendlyButtons;
    gm.tournament_win_panel_btns = &leagueButtons;
}

}  // namespace

// The win dialog draws under every other screen: after a league win "next_tournament"
// opens the league screen over it, and that screen's start button (Next) takes it away.
void buildWinDialog(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen win = kit.screen(canvas, "youWinDialog", "YOU WIN!", kDialogCard);
    buildRewards(kit, *win.card, gm);
    kit.button(*win.card,
               {"winDoubleReward",
                "DOUBLE REWARD",
                Role::Confirm,
                {kit.key("rewarded_video_double_reward")}},
               {0.0f, -40.0f}, kWideButton);
    buildButtonGroups(kit, *win.card, gm);
    gm.dialogs.youWinDialog = win.root;
}

}  // namespace velmora::screens
