/*
 * Scrolls a content rect by pointer drags and by the glide after release. The drag handlers and
 * lateUpdate both go through moveContent, which applies the axis switches, converts screen pixels
 * to anchored units and, for Clamped movement, undoes any overshoot. While dragging, lateUpdate
 * only measures speed into velocity_; after release it spends that speed. onDrag works from the
 * start state that onBeginDrag records.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace velmora::engine {

namespace {

// Per-axis offset that puts [c0, c1] back over (larger) or inside (smaller) [v0, v1].
float axisOffset(float c0, float c1, float v0, float v1) {
    // Content 120..320 over a view 100..200 leaves a gap on the low side, so the result is -20;
    // 0..300 covers the view and gives 0. Content of equal size takes this branch and is aligned
    // exactly.
    if (c1 - c0 >= v1 - v0) {
        if (c0 > v0) return v0 - c0;
        if (c1 < v1) return v1 - c1;
    } else {
        if (c0 < v0) return v0 - c0;
        if (c1 > v1) return v1 - c1;
    }
    return 0.0f;
}

float axisNormalized(float c0, float cSize, float v0, float vSize) {
    // Content from -50, 300 wide, in a view from 0, 100 wide: the span is 200 and the position 50
    // / 200 = 0.25. Content that is no larger gives 0, which also avoids dividing by zero.
    const float span = cSize - vSize;
    return span > 1e-4f ? (v0 - c0) / span : 0.0f;
}

}  // namespace

UiRect ScrollRect::viewRect() const {
    if (const RectTransform* v = viewport.get()) return v->screenRect();
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    return own ? own->screenRect() : UiRect{};
}

Vec2 ScrollRect::clampOffset() const {
    const RectTransform* c = content.get();
    if (!c || movementType != MovementType::Clamped) return {};
    const UiRect cr = c->screenRect();
    const UiRect vr = viewRect();
    return {horizontal ? axisOffset(cr.min.x, cr.max().x, vr.min.x, vr.max().x) : 0.0f,
            vertical ? axisOffset(cr.min.y, cr.max().y, vr.min.y, vr.max().y) : 0.0f};
}

void ScrollRect::moveContent(Vec2 pixels) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) pixels.x = 0.0f;
    if (!vertical) pixels.y = 0.0f;
    // The move is made first and measured afterwards, because clampOffset reads the content's
    // present screen rect.
    c->anchoredPosition = c->anchoredPosition + c->screenDeltaToAnchored(pixels);
    const Vec2 back = clampOffset();
    if (back.x != 0.0f || back.y != 0.0f) {
        c->anchoredPosition = c->anchoredPosition + c->screenDeltaToAnchored(back);
        if (back.x != 0.0f) velocity_.x = 0.0f;
        if (back.y != 0.0f) velocity_.y = 0.0f;
    }
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.get();
    if (!c) return {};
    const UiRect cr = c->screenRect();
    const UiRect vr = viewRect();
    return {axisNormalized(cr.min.x, cr.width(), vr.min.x, vr.width()),
            axisNormalized(cr.min.y, cr.height(), vr.min.y, vr.height())};
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const UiRect cr = c->screenRect();
    const UiRect vr = viewRect();
    auto target = [](float n, float cSize, float v0, float vSize) {
        const float span = cSize - vSize;
        // Inverse of axisNormalized: 0.25 with a span of 200 and the view at 0 puts the content's
        // edge at -50. Positions outside 0..1 are not limited here.
        return span > 1e-4f ? v0 - n * span : v0;
    };
    const Vec2 wanted{target(position.x, cr.width(), vr.min.x, vr.width()),
                      target(position.y, cr.height(), vr.min.y, vr.height())};
    Vec2 delta = wanted - cr.min;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    c->anchoredPosition = c->anchoredPosition + c->screenDeltaToAnchored(delta);
    velocity_ = {};
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    if (!c) return;
    dragging_ = true;
    velocity_ = {};
    // The drag starts where the pointer went down, so the threshold's travel is not lost.
    dragStartPointer_ = e.pressPosition;
    dragStartContent_ = c->anchoredPosition;
    previousContent_ = c->anchoredPosition;
    moveContent(e.position - e.pressPosition);
}

void ScrollRect::onDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    // dragging_ is false again if the view was disabled mid-drag, and later moves of that pointer
    // are then ignored.
    if (!dragging_ || !c) return;
    // Re-applied from the drag's start so clamping at an edge does not drift the grip.
    c->anchoredPosition = dragStartContent_;
    moveContent(e.position - dragStartPointer_);
}

void ScrollRect::onEndDrag(const PointerEvent& /*e*/) { dragging_ = false; }

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    const float dt = time().unscaledDeltaTime;
    if (!c || dt <= 0.0f) return;
    const Vec2 now = c->anchoredPosition;
    if (dragging_) {
        // Smoothed speed of the hand, so the release carries the recent movement.
        const Vec2 frameVelocity = (now - previousContent_) * (1.0f / dt);
        // At dt = 0.02 the speed moves 20% towards this frame's; from 0.1 s on it takes it whole.
        const float k = std::min(dt * 10.0f, 1.0f);
        velocity_ = velocity_ + (frameVelocity - velocity_) * k;
        if (!inertia) velocity_ = {};
    } else if (inertia && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is
        // 135 after one second.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        if (std::abs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
        if (std::abs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
        const Vec2 step = velocity_ * dt;
        // Convert the canvas-unit step into pixels for moveContent.
        const Vec2 perPixel = c->screenDeltaToAnchored({1.0f, 1.0f});
        moveContent({perPixel.x != 0.0f ? step.x / perPixel.x : 0.0f,
                     perPixel.y != 0.0f ? step.y / perPixel.y : 0.0f});
    } else if (!inertia) {
        velocity_ = {};
    }
    previousContent_ = c->anchoredPosition;
}

void ScrollRect::onDisable() {
    // A disabled view gets no onEndDrag from UiSystem, so the drag is closed here.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::exposeFields(Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("horizontal", horizontal);
    fields.add("vertical", vertical);
    fields.add("inertia", inertia);
    fields.add("decelerationRate", decelerationRate);
}

}  // namespace velmora::engine
