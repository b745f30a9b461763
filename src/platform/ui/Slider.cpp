/*
 * Keeps a value inside its range and moves the fill and handle anchors with it. Pointer presses
 * and drags become a fraction of the rect's width, then pass through setNormalizedValue, setValue
 * and set, where the value is constrained, drawn and announced.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace velmora::engine {

float Slider::constrain(float v) const {
    // std::clamp needs its bounds in order, and the range may run downwards, as from 10 to 0.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    const float next = constrain(v);
    // Compared after rounding, so a whole-number slider dragged from 3.1 to 3.2 stays at 3 and
    // calls nobody.
    const bool changed = next != value_;
    value_ = next;
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float value) { set(value, true); }
void Slider::setValueWithoutNotify(float value) { set(value, false); }

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    return std::abs(span) < 1e-9f ? 0.0f : std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setFromPointer(Vec2 screen) {
    const RectTransform* rt = gameObject().getComponent<RectTransform>();
    if (!rt || !isInteractable()) return;
    const UiRect r = rt->screenRect();
    if (r.width() <= 0.0f) return;
    // With a rect from 100, 200 wide, x = 150 gives 0.25; positions beyond the rect end up at the
    // nearest end of the range.
    setNormalizedValue((screen.x - r.min.x) / r.width());
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) { setFromPointer(e.position); }

void Slider::onEnable() {
    // A value written before the range was set is brought into it, silently.
    value_ = constrain(value_);
    updateVisuals();
}

void Slider::exposeFields(Fields& fields) {
    Selectable::exposeFields(fields);
    fields.add("value", value_);
    fields.add("minValue", minValue);
    fields.add("maxValue", maxValue);
    fields.add("wholeNumbers", wholeNumbers);
}

}  // namespace velmora::engine
