// The shop "store_panel": the three skills, each with its slider, value, five step markers,
// the costs of its steps and its step button; the balances; the notice of a refused step;
// the free-XP video and the way back. The sliders are the controller's skill sliders, the
// ones the match reads.
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/UiPieces.h"
#include "scenes/screens/BalanceChip.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

namespace {

constexpr Vec2 kShopCard{1000.0f, 620.0f};
// The balances stand beside the title; the notice shows under it.
constexpr float kBalancesX = 330.0f;
constexpr Vec2 kNoticeAt{0.0f, 178.0f};
constexpr Vec2 kNoticeSize{600.0f, 60.0f};
// A skill row: caption, slider, value and step button side by side; the markers and the
// costs under the slider.
constexpr float kCaptionX = -330.0f;
constexpr float kSliderX = -40.0f;
constexpr Vec2 kSlider{360.0f, 22.0f};
constexpr float kValueX = 195.0f;
constexpr float kStepButtonX = 345.0f;
constexpr Vec2 kStepButton{150.0f, 64.0f};
constexpr float kMarkersBelow = 28.0f;
constexpr Vec2 kPip{60.0f, 10.0f};
constexpr float kCostsBelow = 48.0f;
constexpr int kSteps = 5;
// What each step costs, as the shop's price list shows it under its marker.
constexpr const char* kStepCosts[kSteps] = {"10 XP", "20 XP", "40 XP", "60 XP", "80 XP"};

constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.14f};
constexpr Color kFill{0.16f, 0.62f, 0.36f, 1.0f};
constexpr Color kPipDark{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color kNotice{0.8f, 0.25f, 0.25f, 0.96f};

// One skill's row: its names, the step key of its button, where it stands and the
// controller fields its pieces fill.
struct SkillRow {
    const char* name;
    const char* caption;
    const char* stepKey;
    const char* markers;
    float y;
    engine::Ref<engine::Slider>* slider;
    engine::Ref<Text>* value;
    std::vector<engine::Ref<GameObject>>* markerList;
    engine::Ref<GameObject>* nextCosts;
    engine::Ref<GameObject>* topNote;
};

// x of the middle of step k's stretch of the slider (k = 0 from 50 to 60, ... 4 from 90).
float stepX(int k) {
    const float stretch = kSlider.x / kSteps;
    return kSliderX - 0.5f * kSlider.x + (static_cast<float>(k) + 0.5f) * stretch;
}

// A skill slider from 50 to 100 that shows the skill: the player raises it only with the
// step button, never by dragging it.
engine::Slider& skillSlider(ScreenKit& kit, GameObject& card, const std::string& name, float y) {
    GameObject& o = kit.element(card, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {kSliderX, y}, kSlider);
    o.addComponent<engine::Image>().color = kTrack;
    GameObject& fill = kit.stretched(o, name + "Fill");
    auto& fillImage = fill.addComponent<engine::Image>();
    fillImage.color = kFill;
    fillImage.raycastTarget = false;
    auto& s = o.addComponent<engine::Slider>();
    s.minValue = 50.0f;
    s.maxValue = 100.0f;
    s.wholeNumbers = true;
    s.interactable = false;
    s.disabledColor = s.normalColor;
    s.fillRect = fill.getComponent<engine::RectTransform>();
    s.setValueWithoutNotify(50.0f);
    return s;
}

// Five dark pips under the slider, one per step, and over them the five markers (only the
// lit one shows; marker 0 to begin with, the step out of 50).
std::vector<engine::Ref<GameObject>> stepMarkers(ScreenKit& kit, GameObject& card,
                                                 const SkillRow& row) {
    const float y = row.y - kMarkersBelow;
    for (int k = 0; k < kSteps; ++k) {
        GameObject& pip = kit.element(card, std::string(row.name) + "Pip" + std::to_string(k),
                                      {0.5f, 0.5f}, {0.5f, 0.5f}, {stepX(k), y}, kPip);
        kit.rounded(pip, kPip, kPipDark, false);
    }
    std::vector<engine::Ref<GameObject>> markers;
    for (int k = 0; k < kSteps; ++k) {
        GameObject& marker =
            kit.element(card, row.markers, {0.5f, 0.5f}, {0.5f, 0.5f}, {stepX(k), y}, kPip);
        kit.rounded(marker, kPip, kAccent, false);
        marker.setActive(k == 0);
        markers.emplace_back(&marker);
    }
    return markers;
}

// The costs of the steps under the markers, and "MAX" in their place at the top level.
void stepCosts(ScreenKit& kit, GameObject& card, const SkillRow& row) {
    const std::string name = row.name;
    const Vec2 at{kSliderX, row.y - kCostsBelow};
    const Vec2 size{kSlider.x + 20.0f, 24.0f};
    GameObject& costs = kit.element(card, "xp_120_" + name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    for (int k = 0; k < kSteps; ++k)
        kit.label(costs, "xp_120_" + name + std::to_string(k), kStepCosts[k],
                  {stepX(k) - kSliderX, 0.0f}, {kSlider.x / kSteps, 24.0f}, kBodyFont - 8,
                  kBodyColor);
    GameObject& top = kit.element(card, "xp_full_" + name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    scenes::label(top, "MAX", kBodyFont - 4, TextAlignment::MiddleCenter, kAccent, true);
    top.setActive(false);
    *row.nextCosts = &costs;
    *row.topNote = &top;
}

void buildSkillRow(ScreenKit& kit, GameObject& card, const SkillRow& row) {
    const std::string name = row.name;
    kit.label(card, name + "SkillCaption", row.caption, {kCaptionX, row.y}, {170.0f, 50.0f},
              kBodyFont + 2, kTitleColor, true, TextAlignment::MiddleLeft);
    *row.slider = &skillSlider(kit, card, name, row.y);
    *row.markerList = stepMarkers(kit, card, row);
    stepCosts(kit, card, row);
    *row.value = &kit.label(card, name + "_text", "50", {kValueX, row.y}, {100.0f, 50.0f},
                            kTitleFont - 6, kAccent, true);
    kit.button(card, {name + "EnhanceButton", "UPGRADE", Role::Confirm, {kit.key(row.stepKey)}},
               {kStepButtonX, row.y}, kStepButton);
}

}  // namespace

void buildShopScreen(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen shop = kit.screen(canvas, "store_panel", "SHOP", kShopCard);
    GameObject& card = *shop.card;
    const float titleY = 0.5f * kShopCard.y - kTitleTop - 0.5f * kTitleHeight;
    gm.total_coins_onStore =
        &balanceChip(kit, card, "total_coins_onStore", Balance::coins, {-kBalancesX, titleY});
    gm.total_XP_onStore =
        &balanceChip(kit, card, "total_XP_onStore", Balance::xp, {kBalancesX, titleY});

    const SkillRow rows[] = {
        {"power", "POWER", "power_enhance", "power_txt", 95.0f, &gm.power, &gm.power_text,
         &gm.power_txt, &gm.xp_120_power, &gm.xp_full_power},
        {"movement", "MOVEMENT", "movement_enhance", "movement_txt", -15.0f, &gm.movement,
         &gm.movement_text, &gm.movement_txt, &gm.xp_120_movement, &gm.xp_full_movement},
        {"technic", "TECHNIC", "technic_enhance", "techic_txt", -125.0f, &gm.technic,
         &gm.technic_text, &gm.techic_txt, &gm.xp_120_technic, &gm.xp_full_technic},
    };
    for (const SkillRow& row : rows) buildSkillRow(kit, card, row);

    kit.row(card,
            {{"shopFreeXp", "FREE XP", Role::Confirm, {kit.key("rewarded_video_gift")}},
             {"shopClose", "CLOSE", Role::Leave, {kit.key("store_back_btn")}}},
            {0.0f, bottomRow(kShopCard, kButton)}, kButton);

    // The notice of a refused step, under the title; it lets presses through.
    GameObject& notice =
        kit.element(card, "notenoughXP", {0.5f, 0.5f}, {0.5f, 0.5f}, kNoticeAt, kNoticeSize);
    kit.rounded(notice, kNoticeSize, kNotice, false);
    scenes::label(notice, "You don't have enough bouns.", kBodyFont + 2,
                  TextAlignment::MiddleCenter, kTitleColor, true);
    notice.setActive(false);
    gm.notenoughXP = &notice;
    gm.store_panel = shop.root;
}

}  // namespace velmora::screens
