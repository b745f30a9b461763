#pragma once
// A drop-down list (the profile's country picker): a click opens it, the next click picks
// the option under the pointer, or closes it unchanged when that is not an option. While
// it is open it owns the pointer: the next press anywhere goes to it and nothing beneath
// reacts, as with a full-screen blocker. The front end draws the open list from
// optionRect: one row per option, `itemHeight` canvas units high (the drop-down's own
// height when 0), the drop-down's width, hanging below it, or above it when the screen
// has no room below. The caption text and image, when set, show the chosen option.
// onValueChanged gets the new index (int) when it changes.
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiRect.h"

namespace velmora::engine {

struct DropdownOption {
    std::string text;
    std::string sprite;
};

class Dropdown final : public Selectable {
    VELMORA_COMPONENT(Dropdown)

public:
    std::vector<DropdownOption> options;
    UiEvent onValueChanged;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 0.0f;

    int value() const { return value_; }
    // Clamps to the options, updates the caption, calls onValueChanged if it changed.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // Shows the chosen option's text and sprite in the caption.
    void refreshShownValue();

    bool isOpen() const { return open_; }
    void show();
    void hide() { open_ = false; }
    int optionCount() const { return static_cast<int>(options.size()); }
    // Row `index` of the open list, screen pixels.
    UiRect optionRect(int index) const;
    // The option row containing `screen` while open, or -1.
    int optionAt(Vec2 screen) const;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onDisable() override;
    void onEnable() override;
    void exposeFields(Fields& fields) override;

private:
    void set(int index, bool notify);

    int value_ = 0;
    bool open_ = false;
    // The press in progress began while the list was open: its release picks.
    bool picking_ = false;
};

}  // namespace velmora::engine
