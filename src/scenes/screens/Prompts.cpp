// The prompts over dialogs and league screens: leaving a tournament, and the shop.
#include <string>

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

    // The shop: skill steps, balances and a video offer (their workings come with the shop).
    const Screen shop = kit.screen(canvas, "store_panel", "SHOP", kScreenCard);
    struct Skill {
        const char* name;
        const char* caption;
        const char* key;
        float y;
    };
    const Skill skills[] = {{"power", "POWER", "power_enhance", 130.0f},
                            {"movement", "MOVEMENT", "movement_enhance", 40.0f},
                            {"technic", "TECHNIC", "technic_enhance", -50.0f}};
    for (const Skill& skill : skills) {
        const std::string name = skill.name;
        kit.label(*shop.card, name + "SkillCaption", skill.caption, {-250.0f, skill.y},
                  {260.0f, 56.0f}, kBodyFont + 2, kBodyColor, true, TextAlignment::MiddleLeft);
        kit.frame(*shop.card, name + "SkillBar", "", {60.0f, skill.y}, {340.0f, 40.0f});
        kit.button(*shop.card, {name + "EnhanceButton", "+", Role::Confirm, {kit.key(skill.key)}},
                   {300.0f, skill.y}, {76.0f, 64.0f});
    }
    kit.row(*shop.card,
            {{"shopFreeXp", "FREE XP", Role::Confirm, {kit.key("rewarded_video_gift")}},
             {"shopClose", "CLOSE", Role::Leave, {kit.key("store_back_btn")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.store_panel = shop.root;
}

}  // namespace velmora::screens
