// The balance chip: caption on the left, amount on the right.
#include "scenes/screens/BalanceChip.h"

namespace velmora::screens {

namespace {

constexpr Vec2 kChip{210.0f, 46.0f};
// Opaque, a shade lighter than the cards, so nothing behind a card shows through it.
constexpr Color kChipColor{0.16f, 0.18f, 0.26f, 1.0f};
constexpr Color kXpColor{0.55f, 0.8f, 1.0f, 1.0f};

}  // namespace

Text& balanceChip(ScreenKit& kit, GameObject& parent, const std::string& name, Balance balance,
                  Vec2 position, Vec2 anchor) {
    GameObject& chip = kit.element(parent, name + "Chip", anchor, {0.5f, 0.5f}, position, kChip);
    kit.rounded(chip, kChip, kChipColor, false);
    const bool coins = balance == Balance::coins;
    kit.label(chip, name + "Caption", coins ? "COINS" : "XP", {-48.0f, 0.0f}, {90.0f, 36.0f},
              kBodyFont - 4, coins ? kAccent : kXpColor, true, TextAlignment::MiddleLeft);
    return kit.label(chip, name, "0", {45.0f, 0.0f}, {96.0f, 36.0f}, kBodyFont, kTitleColor, true,
                     TextAlignment::MiddleRight);
}

}  // namespace velmora::screens
