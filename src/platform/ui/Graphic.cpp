/*
 * Finds the RectTransform beside a graphic, giving nullptr while it has no owner, and exposes the
 * colour and raycast flag after the base fields.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace velmora::engine {

RectTransform* Graphic::rectTransform() const {
    return hasOwner() ? gameObject().getComponent<RectTransform>() : nullptr;
}

void Graphic::exposeFields(Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("color", color);
    fields.add("raycastTarget", raycastTarget);
}

}  // namespace velmora::engine
