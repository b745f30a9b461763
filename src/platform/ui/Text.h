#pragma once
// A label on the interface: UTF-8 text, a font size in canvas units, alignment inside its
// rect, a bold switch and what a line too wide for the rect does; the front end lays out
// and draws the glyphs.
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

// What a line wider than the rect does. Wrap: it breaks at spaces onto more lines (lines
// that do not fit below still show). Ellipsis: it stays one line, cut to the rect's width
// and ended with an ellipsis, for names in boxes of a fixed size. Only the drawing is cut:
// `text` keeps every character.
enum class TextOverflow { Wrap, Ellipsis };

class Text final : public Graphic {
    VELMORA_COMPONENT(Text)

public:
    // Dark grey, readable on the light panels the screens use.
    Text() { color = Color{0.2f, 0.2f, 0.2f, 1.0f}; }

    std::string text;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    TextOverflow overflow = TextOverflow::Wrap;

    void exposeFields(Fields& fields) override;
};

}  // namespace velmora::engine
