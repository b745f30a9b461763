#pragma once
// A screen's small balance label: a rounded chip with the balance's caption ("COINS" or
// "XP") and its amount beside it, which the controller's balance display rewrites every
// frame.
#include <string>

#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

enum class Balance { coins, xp };

// The chip centred on `position` from `anchor` of `parent` (0..1 of its rect); returns the
// amount's text, whose object is named `name` (the controller field that holds it).
Text& balanceChip(ScreenKit& kit, GameObject& parent, const std::string& name, Balance balance,
                  Vec2 position, Vec2 anchor = {0.5f, 0.5f});

}  // namespace velmora::screens
