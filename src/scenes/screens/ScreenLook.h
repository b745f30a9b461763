#pragma once
// The one look of every menu screen and dialog: the colours, the fonts, what a button's
// colour says about it, the corner rule of the rounded pictures, and the sizes of cards
// and buttons. Laid out for a 1280 x 720 reference canvas; the canvas scales it to the
// screen.
#include <algorithm>

#include "platform/Math.h"

namespace velmora::screens {

using engine::Color;
using engine::Vec2;

// Above the match screen's canvas, so dialogs cover the match.
inline constexpr int kScreensSortOrder = 10;
inline constexpr Vec2 kReference{1280.0f, 720.0f};

inline constexpr Color kBackdrop{0.01f, 0.02f, 0.05f, 0.66f};
inline constexpr Color kCard{0.07f, 0.09f, 0.16f, 1.0f};
inline constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.38f};
inline constexpr Color kFrame{1.0f, 1.0f, 1.0f, 0.07f};
inline constexpr Color kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kAccent{1.0f, 0.8f, 0.25f, 1.0f};
inline constexpr Color kBodyColor{0.82f, 0.86f, 0.94f, 1.0f};
inline constexpr Color kCaptionColor{1.0f, 1.0f, 1.0f, 1.0f};

// What a button does, shown by its colour.
enum class Role { Go, Neutral, Confirm, Leave };

constexpr Color fillOf(Role role) {
    switch (role) {
        case Role::Go:
            return {0.15f, 0.47f, 0.9f, 1.0f};
        case Role::Confirm:
            return {0.16f, 0.62f, 0.36f, 1.0f};
        case Role::Leave:
            return {0.8f, 0.25f, 0.25f, 1.0f};
        case Role::Neutral:
            break;
    }
    return {0.24f, 0.28f, 0.4f, 1.0f};
}

inline constexpr int kTitleFont = 42;
inline constexpr int kButtonFont = 28;
inline constexpr int kBodyFont = 24;
inline constexpr float kTitleHeight = 72.0f;
inline constexpr float kTitleTop = 18.0f;
// Rounded corners: a share of the shorter side, up to a cap (canvas units).
inline constexpr float kCornerShare = 0.3f;
inline constexpr float kMaxCorner = 26.0f;
// Rounded pictures are painted at this share of their canvas size; the canvas scales them.
inline constexpr float kSpriteScale = 0.5f;
// The card's shadow falls this far down and to the right.
inline constexpr Vec2 kShadowOffset{6.0f, -8.0f};

inline constexpr Vec2 kWideButton{380.0f, 82.0f};
inline constexpr Vec2 kButton{260.0f, 76.0f};
inline constexpr Vec2 kSmallButton{200.0f, 62.0f};
inline constexpr float kGap = 24.0f;

inline constexpr Vec2 kScreenCard{920.0f, 580.0f};
inline constexpr Vec2 kDialogCard{700.0f, 440.0f};
inline constexpr Vec2 kPromptCard{640.0f, 360.0f};
// The pause dialog is a row taller than a dialog: its replay button goes at the foot.
inline constexpr Vec2 kPauseCard{700.0f, 540.0f};
inline constexpr Vec2 kPauseReplayPosition{0.0f, -190.0f};

// The corner radius of a rounded picture of `size` canvas units.
constexpr float cornerFor(Vec2 size) {
    return std::min(kMaxCorner, kCornerShare * std::min(size.x, size.y));
}

// y of a row of buttons near the bottom of a card.
constexpr float bottomRow(Vec2 cardSize, Vec2 buttonSize) {
    return -0.5f * cardSize.y + 0.5f * buttonSize.y + 34.0f;
}

}  // namespace velmora::screens
