#pragma once
// Lays out a UTF-8 text inside a rectangle the way the interface model describes a
// Text: lines broken at '\n' and wrapped at spaces to the rect's width (a word longer
// than a line is broken between characters), or, with ellipsis overflow, each line kept
// whole and cut to the width with an ellipsis; aligned by the nine alignments; lines that
// do not fit vertically still show (overflow). Gives each glyph's quad in screen pixels
// and, for the text field's caret, the pen position before every character.
#include <string>
#include <string_view>
#include <vector>

#include "frontend/gl/FontAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace velmora::frontend {

struct PlacedGlyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, origin bottom left
    engine::UvRect uv{};
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    // Pen position before each character and after the last (bottom of the caret; its
    // height is `lineHeight`): x, and the line's baseline minus the descent.
    struct Caret {
        std::size_t byteOffset = 0;
        float x = 0, y = 0;
    };
    std::vector<Caret> carets;
    float lineHeight = 0;
    int lineCount = 0;
    float width = 0;   // widest line
    bool cut = false;  // some line was cut with an ellipsis
};

class TextLayout {
public:
    // Code points of a UTF-8 string with their byte offsets; broken bytes read as U+FFFD.
    static std::vector<std::pair<char32_t, std::size_t>> decode(std::string_view utf8);

    static TextLayoutResult layout(FontAtlas& font, std::string_view text, float pixelSize,
                                   engine::UiRect rect, engine::TextAlignment alignment, bool bold,
                                   engine::TextOverflow overflow = engine::TextOverflow::Wrap);

    // One line as ellipsis overflow draws it in `maxWidth` pixels: the whole line when it
    // fits; else its longest start that fits with the ellipsis after it, without the
    // spaces it ends with, then the ellipsis ("\u2026", or "..." when the font lacks it).
    // The cut falls between whole characters, never inside one's bytes; accents take no
    // width, so they stay with their letter.
    static std::string ellipsized(FontAtlas& font, std::string_view line, float pixelSize,
                                  float maxWidth, bool bold);

    // The caret of the character at `byteOffset` (the end when past it).
    static TextLayoutResult::Caret caretAt(const TextLayoutResult& r, std::size_t byteOffset);
};

}  // namespace velmora::frontend
