/*
 * Runs the drop-down's value, its open state and the geometry of its list. A click on the closed
 * control opens it; a press that begins while it is open is marked in picking_, and its release
 * closes the list and may choose a row. Value changes go through one private setter, which updates
 * the caption before telling listeners.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace velmora::engine {

void Dropdown::set(int index, bool notify) {
    // With 5 options, index 9 becomes 4 and -2 becomes 0; with no options the value is 0.
    const int next = options.empty() ? 0 : std::clamp(index, 0, optionCount() - 1);
    const bool changed = next != value_;
    value_ = next;
    refreshShownValue();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Dropdown::setValue(int index) { set(index, true); }
void Dropdown::setValueWithoutNotify(int index) { set(index, false); }

void Dropdown::refreshShownValue() {
    // `options` is public and may have shrunk since the value was set; the caption then stays as
    // it was.
    if (value_ < 0 || value_ >= optionCount()) return;
    const DropdownOption& o = options[static_cast<std::size_t>(value_)];
    if (Text* t = captionText.get()) t->text = o.text;
    if (Image* i = captionImage.get()) i->sprite = o.sprite;
}

void Dropdown::show() {
    if (isInteractable() && !options.empty()) open_ = true;
}

UiRect Dropdown::optionRect(int index) const {
    const RectTransform* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return {};
    const UiRect own = rt->screenRect();
    const Canvas* canvas = rt->canvas();
    // itemHeight is in canvas units and needs scaling, while the control's own height is already
    // in screen pixels.
    const float rowHeight =
        itemHeight > 0.0f ? itemHeight * (canvas ? canvas->scaleFactor() : 1.0f) : own.height();
    const float listHeight = rowHeight * static_cast<float>(optionCount());
    // Below the drop-down when it fits on screen, else above it; row 0 nearest to it.
    const bool below = own.min.y - listHeight >= 0.0f;
    const float i = static_cast<float>(index);
    // y is a row's lower edge, and y grows upward. For a control from 100 to 140 with three
    // 40-pixel rows, 100 - 120 is below 0, so the rows go above, at 140, 180 and 220.
    const float y = below ? own.min.y - rowHeight * (i + 1.0f) : own.max().y + rowHeight * i;
    return {{own.min.x, y}, {own.width(), rowHeight}};
}

int Dropdown::optionAt(Vec2 screen) const {
    if (!open_) return -1;
    for (int i = 0; i < optionCount(); ++i)
        if (optionRect(i).contains(screen)) return i;
    return -1;
}

void Dropdown::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    // Remembers the state at the press, so the press that opens the list cannot also pick from it.
    picking_ = open_;
}

void Dropdown::onPointerUp(const PointerEvent& e) {
    Selectable::onPointerUp(e);
    if (!picking_) return;
    picking_ = false;
    // Must come before open_ is cleared, since optionAt gives -1 for a closed list. A cancelled
    // press closes the list without picking.
    const int picked = e.cancelled ? -1 : optionAt(e.position);
    // Closed before setValue, so listeners already see the list shut.
    open_ = false;
    if (picked >= 0 && isInteractable()) setValue(picked);
}

void Dropdown::onPointerClick(const PointerEvent& /*e*/) {
    // The click of a picking press never comes (UiSystem routes it as a modal press).
    if (!open_) show();
}

void Dropdown::onEnable() { refreshShownValue(); }

void Dropdown::onDisable() {
    Selectable::onDisable();
    open_ = false;
    // Forgets a press in progress, so a release arriving later picks nothing.
    picking_ = false;
}

void Dropdown::exposeFields(Fields& fields) {
    Selectable::exposeFields(fields);
    fields.add("value", value_);
    fields.add("open", open_);
}

}  // namespace velmora::engine
