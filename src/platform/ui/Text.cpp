/*
 * Adds the label's text, size and bold switch to the exposed fields.
 */
#include "platform/ui/Text.h"

namespace velmora::engine {

void Text::exposeFields(Fields& fields) {
    Graphic::exposeFields(fields);
    fields.add("text", text);
    fields.add("fontSize", fontSize);
    fields.add("bold", bold);
}

}  // namespace velmora::engine
