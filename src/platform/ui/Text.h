#pragma once
// A label on the interface: UTF-8 text, a font size in canvas units, alignment inside its
// rect and a bold switch; the front end lays out and draws the glyphs.
#include <string>

#include "platform/ui/Graphic.h"

namespace velmora::engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
    VELMORA_COMPONENT(Text)

public:
    // Dark grey, readable on the light panels the screens use.
    Text() { color = Color{0.2f, 0.2f, 0.2f, 1.0f}; }

    std::string text;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;

    void exposeFields(Fields& fields) override;
};

}  // namespace velmora::engine
