#pragma once
// A horizontal slider from minValue (left) to maxValue (right). Pressing puts the value
// under the pointer and dragging follows it, with no drag threshold; whole-number sliders
// round to integers. onValueChanged gets the new value (float) when it changes. The
// optional fill and handle rects are kept in step for drawing: the fill's right anchor and
// the handle's anchors sit at the normalised value.
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace velmora::engine {

class Slider : public Selectable {
    VELMORA_COMPONENT(Slider)

public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers), then calls onValueChanged if it changed.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue (0 when they are equal).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool handlesDrag() const override { return true; }
    bool usesDragThreshold() const override { return false; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEnable() override;
    void exposeFields(Fields& fields) override;

private:
    float constrain(float v) const;
    void setFromPointer(Vec2 screen);
    void updateVisuals();
    void set(float v, bool notify);

    float value_ = 0.0f;
};

}  // namespace velmora::engine
