#pragma once
// Where a user-interface element sits: anchors on its parent's rect, a pivot, a position
// and a size, in canvas units (see Canvas). Every screen element carries one beside the
// object's Transform; the interface layout reads only this component, except for the
// object's Transform local scale, which scales the rect about its pivot (and its children
// with it), so that animations and game code that grow or shrink an element use the one
// scale every object has. Rotation and the Transform's position are ignored here.
//
// Layout, per axis, in the parent's rect P:
//   size  = P.size * (anchorMax - anchorMin) + sizeDelta
//   pivot = P.min + P.size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// A parent object without a rect transform is skipped; the root Canvas's rect is the
// whole screen. An element under no canvas is laid out on the screen in pixels.
#include <cstdint>

#include "platform/Component.h"
#include "platform/ComponentCache.h"
#include "platform/Math.h"
#include "platform/ui/UiRect.h"

namespace velmora::engine {

class Canvas;

class RectTransform final : public Component {
    VELMORA_COMPONENT(RectTransform)

public:
    // Corners of the parent's rect this rect hangs on, each 0..1 of the parent's size.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // The point of this rect (0..1 of its size) that anchoredPosition places.
    Vec2 pivot{0.5f, 0.5f};
    // Offset of the pivot from its anchor point, canvas units.
    Vec2 anchoredPosition{};
    // Size beyond the anchors' span, canvas units (the size itself when the anchors meet).
    Vec2 sizeDelta{100.0f, 100.0f};

    // Sets the four placement fields at once: anchors meeting at `anchor`, pivot, position
    // and size (canvas units).
    void place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size);
    // Stretches over the parent's whole rect with the given margins (canvas units).
    void stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    // Own size in canvas units, before any scale.
    Vec2 size() const;
    // Sets the size (canvas units) keeping the anchors: changes sizeDelta.
    void setSize(Vec2 size);
    // Position of the pivot relative to the parent's pivot, canvas units (the root
    // canvas's pivot is its centre).
    Vec2 localPosition() const;

    // The rect in the root canvas's units, scales applied, origin at the canvas's bottom left.
    UiRect canvasRect() const;
    // The rect in screen pixels, origin bottom left.
    UiRect screenRect() const;
    // The root canvas this element is drawn on, or nullptr.
    Canvas* canvas() const;
    // Converts a movement in screen pixels into the change of anchoredPosition that moves
    // this element by as much on screen (through the canvas and parents' scales).
    Vec2 screenDeltaToAnchored(Vec2 pixels) const;

    // The canvas on this element's own object, or nullptr.
    Canvas* ownCanvas() const;

private:
    // The layout asks these of every element above the one it places, on every press and
    // every drawn frame: kept while the scene's make-up stands.
    ComponentCache<Canvas> ownCanvas_;
    mutable const GameObject* rootFor_ = nullptr;
    mutable std::uint64_t rootStamp_ = 0;
    mutable Canvas* root_ = nullptr;
};

}  // namespace velmora::engine
