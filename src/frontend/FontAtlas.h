#pragma once
// The interface's fonts (DejaVu Sans, regular and bold, read with stb_truetype) as
// distance-field glyphs in the UiAtlas, baked once per character at kBakeSize pixels and
// drawn at any size by scaling (the shader keeps the edges sharp). Glyphs are made the
// first time a text needs them; a character the font lacks draws the font's box.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/UiAtlas.h"

struct stbtt_fontinfo;

namespace velmora::frontend {

struct Glyph {
    engine::UvRect uv{};
    // Quad of the glyph relative to the pen on the baseline, at the bake size, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float advance = 0;  // at the bake size
    bool empty = true;  // nothing to draw (a space)
};

class FontAtlas {
public:
    static constexpr float kBakeSize = 40.0f;
    static constexpr int kPadding = 6;

    explicit FontAtlas(UiAtlas& atlas);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads the regular face from `regularPath` and the bold one from `boldPath` (bold
    // falls back to regular); false when the regular face cannot be read.
    bool load(const std::string& regularPath, const std::string& boldPath);
    bool loaded() const { return !faces_.empty(); }

    const Glyph& glyph(char32_t codepoint, bool bold);
    // Extra advance between two characters at the bake size.
    float kerning(char32_t a, char32_t b, bool bold) const;
    // Line metrics at the bake size: ascent above the baseline, descent below it (as a
    // positive number) and the distance between baselines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return lineHeight_; }

private:
    struct Face {
        std::vector<unsigned char> data;
        std::unique_ptr<stbtt_fontinfo> info;
        float scale = 1.0f;
    };
    const Face& face(bool bold) const { return faces_.size() > 1 && bold ? *faces_[1] : *faces_[0]; }

    UiAtlas& atlas_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::map<std::pair<char32_t, bool>, Glyph> glyphs_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

}  // namespace velmora::frontend
