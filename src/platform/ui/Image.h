#pragma once
// A picture on the interface: a named sprite (flags, uniforms, button faces are assets made
// at start and found by name), tinted by the colour; an empty name draws a plain
// rectangle of the colour. A filled image draws only `fillAmount` of its width, from the
// left.
#include <string>

#include "platform/ui/Graphic.h"

namespace velmora::engine {

class Image final : public Graphic {
    VELMORA_COMPONENT(Image)

public:
    enum class Type { Simple, Filled };

    std::string sprite;
    Type type = Type::Simple;
    // Keep the sprite's width to height ratio inside the rect.
    bool preserveAspect = false;
    // 0..1, used by filled images.
    float fillAmount = 1.0f;

    void exposeFields(Fields& fields) override;
};

}  // namespace velmora::engine
