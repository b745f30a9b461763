/*
 * Edits a UTF-8 string at a byte caret that moves by whole code points. Setters and keyboard input
 * both change the text and then refresh the display through mirror(), while notifications go out
 * separately so that a silent set is possible. Focus gates the keyboard, and losing it reports the
 * final text.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/Input.h"

namespace velmora::engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a code point.
bool isContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// Byte length of the code point starting at `i` (at least 1, never past the end).
std::size_t codePointLength(const std::string& s, std::size_t i) {
    std::size_t j = i + 1;
    while (j < s.size() && isContinuation(static_cast<unsigned char>(s[j]))) ++j;
    return j - i;
}

// Steps back over continuation bytes to a lead byte: in "aé" (3 bytes), 3 gives 1 and 1 gives 0.
std::size_t previousBoundary(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    std::size_t j = i - 1;
    while (j > 0 && isContinuation(static_cast<unsigned char>(s[j]))) --j;
    return j;
}

std::size_t countCodePoints(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return !isContinuation(static_cast<unsigned char>(c)); }));
}

bool isControl(const std::string& s, std::size_t i, std::size_t len) {
    const auto c = static_cast<unsigned char>(s[i]);
    return len == 1 && (c < 0x20u || c == 0x7Fu);
}

}  // namespace

std::string InputField::limited(std::string s) const {
    if (characterLimit <= 0) return s;
    std::size_t i = 0;
    std::size_t count = 0;
    while (i < s.size() && count < static_cast<std::size_t>(characterLimit)) {
        // Advances by whole code points, so the cut never splits one.
        i += codePointLength(s, i);
        ++count;
    }
    s.resize(i);
    return s;
}

void InputField::setTextWithoutNotify(std::string text) {
    text_ = limited(std::move(text));
    caret_ = text_.size();
    mirror();
}

void InputField::setText(std::string text) {
    // Compared after the limit is applied, so text that is cut back to the old value raises no
    // event, though the caret still moves to the end.
    const std::string before = text_;
    setTextWithoutNotify(std::move(text));
    if (text_ != before) onValueChanged.invoke(text_);
}

std::size_t InputField::length() const { return countCodePoints(text_); }

void InputField::setCaretPosition(std::size_t bytes) {
    caret_ = std::min(bytes, text_.size());
    // An offset inside a code point moves back to its start: 1 in "é" becomes 0.
    while (caret_ > 0 && caret_ < text_.size() &&
           isContinuation(static_cast<unsigned char>(text_[caret_])))
        --caret_;
}

void InputField::activate() {
    if (!isInteractable()) return;
    focused_ = true;
    caret_ = text_.size();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the call, so a handler that deactivates the field again does not cause a
    // second onEndEdit.
    focused_ = false;
    onEndEdit.invoke(text_);
}

void InputField::changed() {
    mirror();
    onValueChanged.invoke(text_);
}

void InputField::mirror() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholderGraphic.get()) p->setEnabled(text_.empty());
}

void InputField::processKeyboard(const Input& input) {
    if (!focused_ || !isInteractable()) return;
    bool edited = false;

    const std::string& typed = input.typedText();
    // Kept up to date in the loop to save recounting. With a limit of 5 and 4 code points present,
    // typing "ab" inserts just the "a".
    std::size_t count = length();
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t len = codePointLength(typed, i);
        const bool room = characterLimit <= 0 || count < static_cast<std::size_t>(characterLimit);
        if (!isControl(typed, i, len) && room) {
            text_.insert(caret_, typed, i, len);
            caret_ += len;
            ++count;
            edited = true;
        }
        i += len;
    }

    if (input.getKeyDown("backspace") && caret_ > 0) {
        const std::size_t from = previousBoundary(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        edited = true;
    }
    if (input.getKeyDown("delete") && caret_ < text_.size()) {
        // The caret stays put, as the following text moves up to it.
        text_.erase(caret_, codePointLength(text_, caret_));
        edited = true;
    }
    if (input.getKeyDown("left")) caret_ = previousBoundary(text_, caret_);
    if (input.getKeyDown("right") && caret_ < text_.size())
        caret_ += codePointLength(text_, caret_);
    if (input.getKeyDown("home")) caret_ = 0;
    if (input.getKeyDown("end")) caret_ = text_.size();

    // Several edits in one frame give one notification, sent before Enter ends the editing, so
    // onValueChanged comes ahead of onEndEdit.
    if (edited) changed();
    if (input.getKeyDown("enter") || input.getKeyDown("return")) deactivate();
}

void InputField::onPointerClick(const PointerEvent& /*e*/) {
    // A click on a field already being edited leaves its caret where it is.
    if (!focused_) activate();
}

void InputField::onEnable() { mirror(); }

void InputField::onDisable() {
    Selectable::onDisable();
    deactivate();
}

void InputField::exposeFields(Fields& fields) {
    Selectable::exposeFields(fields);
    fields.add("text", text_);
    fields.add("placeholder", placeholder);
    fields.add("characterLimit", characterLimit);
    fields.add("focused", focused_);
}

}  // namespace velmora::engine
