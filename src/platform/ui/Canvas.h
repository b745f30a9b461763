#pragma once
// The root of a screen user interface. Elements below it are laid out in canvas units: the
// canvas is `referenceResolution` big at that screen size and scales with the screen,
// mixing the width and height ratios geometrically by `matchWidthOrHeight` (0 follows the
// width, 1 the height, 0.5 half each), so a layout made for 1280x720 keeps its proportions
// on wider or taller phones. Canvases with a higher sortOrder draw on top and take the
// pointer first; equal ones in creation order. A canvas below another canvas is laid out
// and ordered like any other element of its parent (its own settings are not used).
// Disabling the canvas hides its whole interface.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace velmora::engine {

class GameObject;

class Canvas final : public Behaviour {
    VELMORA_COMPONENT(Canvas)

public:
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Screen size in pixels, from the engine's device information.
    Vec2 screenSize() const;
    // Canvas size in canvas units (the screen divided by the scale factor).
    Vec2 size() const;
    // True when no object above this one carries a canvas.
    bool isRoot() const;
    // The outermost canvas on `object` or above it, or nullptr.
    static Canvas* rootOf(const GameObject& object);

    void exposeFields(Fields& fields) override;
};

}  // namespace velmora::engine
