/*
 * Turns UTF-8 text into glyph rectangles and caret positions inside a box. The text is decoded to
 * characters that each keep their byte offset, overlong lines are cut or wrapped, and the finished
 * lines are aligned and placed from the top down, with y growing upward. The byte offsets survive
 * every step, which is what lets a caret or a cut be traced back to the source string. Measuring
 * and placing use the same advances and kerning, so a line that was found to fit is drawn at that
 * width.
 */
#include "frontend/gl/TextLayout.h"

#include <cmath>
#include <cstddef>

namespace velmora::frontend {

// A bad byte yields U+FFFD and moves on by one byte, so decoding ends on any input and no offset
// is lost. The lone pair E2 80 gives two replacements, at offsets 0 and 1.
std::vector<std::pair<char32_t, std::size_t>> TextLayout::decode(std::string_view s) {
    std::vector<std::pair<char32_t, std::size_t>> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0xFFFD;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out.push_back({0xFFFD, i});
            ++i;
            continue;
        }
        // Checked before the continuation bytes are read, so a sequence cut off by the end of the
        // string is not read past it.
        bool ok = i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back({0xFFFD, i});
            ++i;
            continue;
        }
        out.push_back({cp, i});
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

using Chars = std::vector<std::pair<char32_t, std::size_t>>;

struct Line {
    std::size_t begin = 0, end = 0;  // character indices, end exclusive (without the break)
    float width = 0;
};

constexpr char32_t kEllipsis = U'\u2026';
constexpr const char* kEllipsisUtf8 = "\xE2\x80\xA6";

// Widths of runs of characters at one size, as the layout places them: advances plus the
// kerning between neighbours.
struct Measure {
    // Held by reference, so a Measure must not outlive the atlas it measures with.
    FontAtlas& font;
    bool bold = false;
    int px = 0;

    float advance(char32_t c) const { return font.glyph(c, bold, px).advance; }
    float kern(char32_t a, char32_t b) const { return font.kerning(a, b, bold, px); }
    float run(const std::u32string& s) const {
        float w = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            w += advance(s[i]);
            if (i + 1 < s.size()) w += kern(s[i], s[i + 1]);
        }
        return w;
    }
};

// The ellipsis as the font can draw it.
std::u32string ellipsisFor(const FontAtlas& font, bool bold) {
    // ellipsized relies on this length: one character means the single glyph was chosen, otherwise
    // three dots.
    return font.hasGlyph(kEllipsis, bold) ? std::u32string(1, kEllipsis) : std::u32string(U"...");
}

// Where ellipsis overflow cuts the line chars[begin, end): `end` when it fits in `maxWidth`
// (the spaces it ends with do not count), else the first character left out.
std::size_t ellipsisCut(const Measure& m, const Chars& chars, std::size_t begin, std::size_t end,
                        const std::u32string& ellipsis, float maxWidth) {
    std::size_t inked = end;
    while (inked > begin && chars[inked - 1].first == U' ') --inked;
    float whole = 0;
    for (std::size_t i = begin; i < inked; ++i) {
        whole += m.advance(chars[i].first);
        if (i + 1 < inked) whole += m.kern(chars[i].first, chars[i + 1].first);
    }
    if (whole <= maxWidth) return end;

    // From here the line is known to be too wide, so room for the ellipsis has to be found within
    // maxWidth.
    const float ellipsisWidth = m.run(ellipsis);
    std::size_t cut = begin;
    float kept = 0;  // width of chars[begin, cut)
    for (std::size_t k = begin; k < end; ++k) {
        float w = kept + m.advance(chars[k].first);
        if (k > begin) w += m.kern(chars[k - 1].first, chars[k].first);
        // Tests the kept text with the ellipsis attached, including the kerning between them. With
        // advances of 10, no kerning and a limit of 35, "abcde" keeps "ab": a third letter would
        // need 40. If not even one character fits, the cut is at begin and the ellipsis stands
        // alone.
        if (w + m.kern(chars[k].first, ellipsis.front()) + ellipsisWidth > maxWidth) break;
        kept = w;
        cut = k + 1;
    }
    // The ellipsis follows the last word directly.
    while (cut > begin && chars[cut - 1].first == U' ') --cut;
    return cut;
}

// Every line cut to `maxWidth` with an ellipsis where it is wider. The ellipsis carries the
// byte offset of the first character it stands for.
Chars cutLines(const Measure& m, const Chars& chars, float maxWidth, bool& anyCut) {
    const std::u32string ellipsis = ellipsisFor(m.font, m.bold);
    Chars out;
    out.reserve(chars.size() + ellipsis.size());
    std::size_t begin = 0;
    // The comparison includes the size itself so that an empty last line, after a final line
    // break, is visited too; begin then becomes size + 1 and the loop ends.
    while (begin <= chars.size()) {
        std::size_t end = begin;
        while (end < chars.size() && chars[end].first != U'\n') ++end;
        const std::size_t cut = ellipsisCut(m, chars, begin, end, ellipsis, maxWidth);
        out.insert(out.end(), chars.begin() + static_cast<std::ptrdiff_t>(begin),
                   chars.begin() + static_cast<std::ptrdiff_t>(cut));
        if (cut < end) {
            anyCut = true;
            // Three dots share one offset, so looking up that offset finds the caret before the
            // first dot.
            for (const char32_t c : ellipsis) out.push_back({c, chars[cut].second});
        }
        if (end < chars.size()) out.push_back(chars[end]);  // the line break
        begin = end + 1;
    }
    return out;
}

}  // namespace

std::string TextLayout::ellipsized(FontAtlas& font, std::string_view line, float pixelSize,
                                   float maxWidth, bool bold) {
    const Chars chars = decode(line);
    const Measure m{font, bold, FontAtlas::pixelSize(pixelSize)};
    const std::u32string ellipsis = ellipsisFor(font, bold);
    const std::size_t cut = ellipsisCut(m, chars, 0, chars.size(), ellipsis, maxWidth);
    // Text that fits is returned byte for byte, without a round trip through decoding. Line breaks
    // get no special treatment here.
    if (cut == chars.size()) return std::string(line);
    return std::string(line.substr(0, chars[cut].second)) +
           (ellipsis.size() == 1 ? kEllipsisUtf8 : "...");
}

TextLayoutResult TextLayout::layout(FontAtlas& font, std::string_view text, float pixelSize,
                                    engine::UiRect rect, engine::TextAlignment alignment, bool bold,
                                    engine::TextOverflow overflow) {
    TextLayoutResult out;
    const int px = FontAtlas::pixelSize(pixelSize);
    // Half a pixel of slack, so a box sized to its text does not wrap or cut it through rounding.
    const float fitWidth = rect.width() + 0.5f;
    const bool ellipsis = overflow == engine::TextOverflow::Ellipsis && rect.width() > 0.0f;
    Chars chars = decode(text);
    // Done before the advance lambda is used, which reads chars by reference and so measures the
    // cut text.
    if (ellipsis) chars = cutLines(Measure{font, bold, px}, chars, fitWidth, out.cut);
    auto advance = [&](std::size_t i) {
        float a = font.glyph(chars[i].first, bold, px).advance;
        if (i + 1 < chars.size()) a += font.kerning(chars[i].first, chars[i + 1].first, bold, px);
        return a;
    };

    // Break into lines.
    std::vector<Line> lines;
    // Cut lines are never wrapped.
    const float maxWidth = rect.width() > 0.0f && !ellipsis ? fitWidth : 1e30f;
    Line cur;
    std::size_t lastSpace = static_cast<std::size_t>(-1);
    float widthAtSpace = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].first;
        if (c == U'\n') {
            cur.end = i;
            lines.push_back(cur);
            cur = Line{i + 1, i + 1, 0};
            lastSpace = static_cast<std::size_t>(-1);
            continue;
        }
        const float a = advance(i);
        // A space never starts a new line but hangs over the edge. Requiring one character already
        // on the line keeps a very narrow box from producing empty lines without end.
        if (c != U' ' && cur.width + a > maxWidth && i > cur.begin) {
            // With advances of 10 and a 50 wide box, "ab cdef" overflows at e: the first line ends
            // before the space with width 20, and the next starts at c with the 20 of c and d
            // already counted.
            if (lastSpace != static_cast<std::size_t>(-1) && lastSpace >= cur.begin) {
                cur.end = lastSpace;
                cur.width = widthAtSpace;
                lines.push_back(cur);
                float w = 0;
                for (std::size_t j = lastSpace + 1; j < i; ++j) w += advance(j);
                cur = Line{lastSpace + 1, lastSpace + 1, w};
            } else {
                // A word wider than the box is split right before the character that overflows.
                cur.end = i;
                lines.push_back(cur);
                cur = Line{i, i, 0};
            }
            lastSpace = static_cast<std::size_t>(-1);
        }
        if (c == U' ') {
            // Recorded before the space's own advance is added, so a break here gives the width
            // without it.
            lastSpace = i;
            widthAtSpace = cur.width;
        }
        cur.width += a;
    }
    // The last line is added even when empty, so empty text still has one line and a caret.
    cur.end = chars.size();
    lines.push_back(cur);
    // A line's width leaves out the spaces it ends with.
    for (Line& l : lines) {
        // Only the width shrinks, so centred and right-aligned lines go by their visible part
        // while the carets still step through the spaces.
        for (std::size_t j = l.end; j > l.begin && chars[j - 1].first == U' '; --j)
            l.width -= advance(j - 1);
    }

    const float lineHeight = font.lineHeight(px);
    const float ascent = font.ascent(px);
    const float descent = font.descent(px);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The alignment value counts row by row: 5 is row 1, column 2, middle right.
    const int col = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
    float top = rect.max().y;
    if (row == 1) top = rect.center().y + blockHeight * 0.5f;
    if (row == 2) top = rect.min.y + blockHeight;
    out.lineHeight = lineHeight;
    out.lineCount = static_cast<int>(lines.size());

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        out.width = std::max(out.width, l.width);
        // Spare line height is split evenly above and below. With line height 20, ascent 14 and
        // descent 4, the baseline is 1 + 14 = 15 under the line's top. Rounding keeps it on a
        // whole pixel.
        const float baseline = std::round(top - static_cast<float>(li) * lineHeight -
                                          (lineHeight - ascent - descent) * 0.5f - ascent);
        float pen = rect.min.x;
        if (col == 1) pen = rect.center().x - l.width * 0.5f;
        if (col == 2) pen = rect.max().x - l.width;
        pen = std::round(pen);
        for (std::size_t i = l.begin; i < l.end; ++i) {
            out.carets.push_back({chars[i].second, pen, baseline - descent});
            const Glyph& g = font.glyph(chars[i].first, bold, px);
            // Whole pixels: the bitmap lands on the screen's pixel grid, sharp.
            const float x = std::round(pen) + static_cast<float>(g.x0);
            if (!g.empty)
                out.glyphs.push_back({x, baseline + static_cast<float>(g.y0),
                                      x + static_cast<float>(g.x1 - g.x0),
                                      baseline + static_cast<float>(g.y1), g.uv});
            pen += advance(i);
        }
        // The caret after the line's last character (at the break, or the end of the text).
        const std::size_t after = l.end < chars.size() ? chars[l.end].second : text.size();
        // A line split inside a word gets no end caret, because the next line's first character
        // already carries that offset.
        if (li + 1 == lines.size() || (l.end < chars.size() && chars[l.end].first == U'\n'))
            out.carets.push_back({after, pen, baseline - descent});
    }
    return out;
}

// Relies on carets in ascending byte order. An offset inside a multi-byte character falls back to
// the nearest earlier caret, and one past the end gives the last.
TextLayoutResult::Caret TextLayout::caretAt(const TextLayoutResult& r, std::size_t byteOffset) {
    TextLayoutResult::Caret best{};
    for (const auto& c : r.carets) {
        if (c.byteOffset == byteOffset) return c;
        if (c.byteOffset < byteOffset) best = c;
    }
    return r.carets.empty() ? best
                            : (byteOffset >= r.carets.back().byteOffset ? r.carets.back() : best);
}

}  // namespace velmora::frontend
