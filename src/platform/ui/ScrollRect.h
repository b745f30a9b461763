#pragma once
// A scroll view: dragging moves the content rect (its anchoredPosition) with the pointer
// along the enabled axes, after the usual drag threshold, so a tap on an item inside
// still clicks it while a drag scrolls. On release the content keeps its velocity and
// slows down (inertia, `decelerationRate` of the speed left after one second). Clamped
// movement keeps a larger content covering the viewport and a smaller one inside it;
// this applies to the moves the scroll view makes itself, so code that places the content
// directly is never corrected. Elements below the scroll view are hit only inside the
// viewport (the view's own rect when none is set). Velocity is in canvas units per
// second; it runs on real time, so a paused game's menus still scroll.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"

namespace velmora::engine {

class ScrollRect final : public Behaviour, public PointerHandler {
    VELMORA_COMPONENT(ScrollRect)
public:
    PointerHandler* asPointerHandler() final { return this; }
    const PointerHandler* asPointerHandler() const final { return this; }

public:
    enum class MovementType { Unrestricted, Clamped };

    ScrollRect() = default;
    // A copy keeps the settings, not a drag or a glide in progress.
    ScrollRect(const ScrollRect& o)
        : Behaviour(o),
          PointerHandler(o),
          content(o.content),
          viewport(o.viewport),
          horizontal(o.horizontal),
          vertical(o.vertical),
          movementType(o.movementType),
          inertia(o.inertia),
          decelerationRate(o.decelerationRate) {}

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    // The visible area, screen pixels.
    UiRect viewRect() const;
    // Scroll position per axis: 0 with the content's left/bottom edge at the view's,
    // 1 with its right/top edge at the view's (0 when the content is no larger).
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);

    bool handlesDrag() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void lateUpdate() override;
    void onDisable() override;
    void exposeFields(Fields& fields) override;

private:
    // Moves the content by `pixels` on screen along the enabled axes; clamps when asked.
    void moveContent(Vec2 pixels);
    // The screen movement that brings the content back inside its limits.
    Vec2 clampOffset() const;

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 dragStartPointer_{};
    Vec2 dragStartContent_{};
    Vec2 previousContent_{};
};

}  // namespace velmora::engine
