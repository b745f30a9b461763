/*
 * Adds the sprite name, aspect flag and fill amount to the fields Graphic exposes.
 */
#include "platform/ui/Image.h"

namespace velmora::engine {

void Image::exposeFields(Fields& fields) {
    Graphic::exposeFields(fields);
    fields.add("sprite", sprite);
    fields.add("preserveAspect", preserveAspect);
    fields.add("fillAmount", fillAmount);
}

}  // namespace velmora::engine
