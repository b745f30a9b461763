#pragma once
// The one-line name field of the profile screens and the open-match set-up: a light box
// (the field's background image) holding, in this child order, 0 an underline, 1 the
// placeholder and 2 the typed text, which the profile's editing styling relies on. Each
// change of the text goes to a controller operation with the text as typed.
#include <string>

#include "platform/ui/InputField.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

struct NameFieldPlan {
    std::string name;
    std::string placeholder;
    // The controller's operation taking the text (playernameSave, opponentnameSave).
    const char* onChange = "";
    Vec2 position{};
    Vec2 size{480.0f, 60.0f};
    // The player's name fields show the stored name when not being edited.
    bool showsStoredName = false;
};

// The editors' look: dark texts on a light box (the profile's editing styling turns the
// texts white and takes the box away).
inline constexpr Color kFieldFill{0.93f, 0.95f, 1.0f, 1.0f};
inline constexpr Color kFieldText{0.1f, 0.12f, 0.18f, 1.0f};
inline constexpr Color kPlaceholderText{0.42f, 0.45f, 0.53f, 1.0f};

engine::InputField& nameField(ScreenKit& kit, GameObject& parent, GameManager& gm,
                              const NameFieldPlan& plan);

}  // namespace velmora::screens
