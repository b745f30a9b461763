#pragma once
// Base of the drawn interface elements (images and texts): a colour and whether the
// element takes the pointer. A graphic is drawn and hit while it is enabled and its object
// is shown; graphics draw in hierarchy order (a later sibling on top of an earlier one, a
// child on top of its parent), and the topmost raycast target under the pointer gets it.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace velmora::engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    Graphic* asGraphic() final { return this; }
    const Graphic* asGraphic() const final { return this; }

    Color color = Color::white();
    // False lets the pointer through to what lies below.
    bool raycastTarget = true;

    // The rect transform on the same object, or nullptr.
    RectTransform* rectTransform() const;

    void exposeFields(Fields& fields) override;
};

}  // namespace velmora::engine
