/*
 * Computes element rectangles by walking up the parents to a root canvas or the screen, then
 * applying anchors, pivot and scale on the way back down. Each step yields a frame, which the
 * size, position and rectangle queries read. Frames are recomputed on each query, so field changes
 * show at once; just the canvas lookups are cached.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace velmora::engine {

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// An element's coordinate frame: a local point p (relative to the pivot, canvas units,
// unscaled) lies at origin + scale * p in root-canvas units.
struct Frame {
    Vec2 origin{};
    Vec2 scale{1.0f, 1.0f};
    UiRect local{};  // the element's own rect, relative to its pivot
};

// Stands in for a root canvas when there is none: pivot at the screen centre, one unit per pixel.
Frame screenFrame(const GameObject& anyObject) {
    const DeviceInfo& d = anyObject.scene().engine().device();
    const Vec2 size{static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
    return {size * 0.5f, {1.0f, 1.0f}, {size * -0.5f, size}};
}

Frame frameOf(const GameObject& object);

Frame parentFrame(const GameObject& object) {
    return object.parent() ? frameOf(*object.parent()) : screenFrame(object);
}

// Example: in an unscaled 800x600 root, anchors and pivot at (1, 1), position (-10, -10) and size
// 100x50 put the pivot at (390, 290) from the centre, so the origin is (790, 590) and the rect
// starts at (690, 540).
Frame rectFrame(const RectTransform& rt, const Frame& parent) {
    const Vec2 parentSize = parent.local.size;
    const Vec2 anchorLo = parent.local.min + mul(parentSize, rt.anchorMin);
    const Vec2 anchorHi = parent.local.min + mul(parentSize, rt.anchorMax);
    const Vec2 size = mul(parentSize, rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
    const Vec2 pivotInParent = lerp2(anchorLo, anchorHi, rt.pivot) + rt.anchoredPosition;
    const Vec3 s = rt.gameObject().transform().localScale();
    Frame f;
    f.origin = parent.origin + mul(parent.scale, pivotInParent);
    // The element's own scale is left out of the origin above, so scaling leaves the pivot in
    // place.
    f.scale = mul(parent.scale, {s.x, s.y});
    f.local = {mul(size, rt.pivot) * -1.0f, size};
    return f;
}

Frame frameOf(const GameObject& object) {
    const RectTransform* rt = object.getComponent<RectTransform>();
    const Canvas* c = rt ? rt->ownCanvas() : object.getComponent<Canvas>();
    // A root canvas ends the walk upwards; its own anchors and local scale are not used.
    if (c && c->isRoot()) {
        const Vec2 size = c->size();
        return {size * 0.5f, {1.0f, 1.0f}, {size * -0.5f, size}};
    }
    const Frame parent = parentFrame(object);
    return rt ? rectFrame(*rt, parent) : parent;
}

float rootScale(const RectTransform& rt) {
    const Canvas* c = rt.canvas();
    return c ? c->scaleFactor() : 1.0f;
}

}  // namespace

void RectTransform::place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // With the pivot in the middle, the rect's centre moves by half the margin difference.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    // Margins of 10 left and 30 right in a 200-wide parent give width 160 and a centre shift of
    // -10, so the rect spans 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
}

// frameOf(own object) rather than rectFrame: the root canvas's own rect is the screen.
Vec2 RectTransform::size() const { return frameOf(gameObject()).local.size; }

void RectTransform::setSize(Vec2 size) {
    const Vec2 parentSize = parentFrame(gameObject()).local.size;
    // Holds for the parent's present size; with anchors apart, a later parent resize changes this
    // size too.
    sizeDelta = size - mul(parentSize, anchorMax - anchorMin);
}

Vec2 RectTransform::localPosition() const {
    const Frame parent = parentFrame(gameObject());
    const Vec2 anchorLo = parent.local.min + mul(parent.local.size, anchorMin);
    const Vec2 anchorHi = parent.local.min + mul(parent.local.size, anchorMax);
    return lerp2(anchorLo, anchorHi, pivot) + anchoredPosition;
}

UiRect RectTransform::canvasRect() const {
    const Frame f = frameOf(gameObject());
    // A negative scale makes the size negative, hence the normalizing.
    return UiRect{f.origin + mul(f.scale, f.local.min), mul(f.scale, f.local.size)}.normalized();
}

UiRect RectTransform::screenRect() const {
    const UiRect r = canvasRect();
    const float k = rootScale(*this);
    return {r.min * k, r.size * k};
}

Canvas* RectTransform::ownCanvas() const { return ownCanvas_.get(gameObject()); }

Canvas* RectTransform::canvas() const {
    const GameObject& object = gameObject();
    const std::uint64_t stamp = object.scene().structureStamp();
    // The object is compared as well as the stamp, so a root found for another object is not
    // reused. A null result is remembered too.
    if (rootFor_ != &object || rootStamp_ != stamp) {
        rootFor_ = &object;
        rootStamp_ = stamp;
        root_ = Canvas::rootOf(object);
    }
    return root_;
}

Vec2 RectTransform::screenDeltaToAnchored(Vec2 pixels) const {
    // Uses the parent's scale, not the element's own, because anchoredPosition is applied before
    // the latter. At canvas scale 2 under an unscaled parent, 30 pixels become 15 units.
    const Vec2 s = parentFrame(gameObject()).scale * rootScale(*this);
    // A scale near zero gives no movement instead of a huge or infinite one.
    auto div = [](float v, float by) { return std::abs(by) > 1e-6f ? v / by : 0.0f; };
    return {div(pixels.x, s.x), div(pixels.y, s.y)};
}

}  // namespace velmora::engine
