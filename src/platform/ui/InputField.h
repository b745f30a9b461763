#pragma once
// A one-line text field (the player's name). A click focuses it with the caret at the end;
// while focused it takes each frame's typed text (Input::typedText, UTF-8) at the caret,
// then the editing keys: "backspace" deletes the code point before the caret, "delete"
// the one after it, "left"/"right" move by a code point, "home"/"end" jump, and
// "enter"/"return" end the editing. A press on anything else, or hiding the field, ends
// it too. Control characters in typed text are dropped. characterLimit counts code points
// (0: no limit). onValueChanged gets the text (string) after each change, onEndEdit when
// editing ends. The text component, when set, mirrors the text; the placeholder graphic
// is enabled while the text is empty.
#include <cstddef>
#include <string>

#include "platform/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace velmora::engine {

class Input;

class InputField final : public Selectable {
    VELMORA_COMPONENT(InputField)

public:
    std::string placeholder;
    int characterLimit = 0;
    UiEvent onValueChanged;
    UiEvent onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholderGraphic;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit), caret at the end; calls onValueChanged if it changed.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    // Starts editing, caret at the end (when interactable).
    void activate();
    // Ends editing and calls onEndEdit; nothing when not focused.
    void deactivate();
    // Caret as a byte offset into text(), always on a code point boundary.
    std::size_t caretPosition() const { return caret_; }
    void setCaretPosition(std::size_t bytes);
    // Number of code points in the text.
    std::size_t length() const;

    // Engine (UiSystem): applies this frame's typed text and editing keys.
    void processKeyboard(const Input& input);

    void onPointerClick(const PointerEvent& e) override;
    void onEnable() override;
    void onDisable() override;
    void exposeFields(Fields& fields) override;

private:
    void changed();
    void mirror();
    std::string limited(std::string s) const;

    std::string text_;
    std::size_t caret_ = 0;
    bool focused_ = false;
};

}  // namespace velmora::engine
