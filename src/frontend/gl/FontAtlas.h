#pragma once
// The interface's fonts (DejaVu Sans, regular and bold, read with stb_truetype) as
// anti-aliased glyph bitmaps in the UiAtlas, rasterised once per character and whole
// pixel size the first time a text needs them, so text is drawn like any picture (one
// texture read, no special shader) and sits sharp on the pixel grid. A character the font
// lacks draws the font's box. When the atlas grows, the glyphs' texture coordinates are
// made again from their areas.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/gl/UiAtlas.h"

struct stbtt_fontinfo;

namespace velmora::frontend {

struct Glyph {
    engine::UvRect uv{};
    engine::PixelRect area{};  // where the bitmap sits in the atlas
    // The glyph's bitmap relative to the pen on the baseline, whole pixels, y up.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float advance = 0;  // pixels
    bool empty = true;  // nothing to draw (a space)
};

class FontAtlas {
public:
    // Sizes are rounded to whole pixels and kept within these.
    static constexpr int kSmallest = 4;
    static constexpr int kLargest = 256;

    explicit FontAtlas(UiAtlas& atlas);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads the regular face from `regularPath` and the bold one from `boldPath` (bold
    // falls back to regular); false when the regular face cannot be read.
    bool load(const std::string& regularPath, const std::string& boldPath);
    bool loaded() const { return !faces_.empty(); }

    // The glyph of a character at a pixel size (a line of text `pixels` high).
    const Glyph& glyph(char32_t codepoint, bool bold, int pixels);
    // Whether the face has a glyph of its own for the character (else it draws the box).
    bool hasGlyph(char32_t codepoint, bool bold) const;
    // Extra advance between two characters, pixels.
    float kerning(char32_t a, char32_t b, bool bold, int pixels) const;
    // Line metrics in pixels: ascent above the baseline, descent below it (as a positive
    // number) and the distance between baselines.
    float ascent(int pixels) const { return ascent_ * static_cast<float>(pixels); }
    float descent(int pixels) const { return descent_ * static_cast<float>(pixels); }
    float lineHeight(int pixels) const { return lineHeight_ * static_cast<float>(pixels); }
    static int pixelSize(float size);
    // Glyphs made so far (each character at each size once), for the frame log.
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    // A font file, mapped read-only where the system can (only the pages stb_truetype
    // reads are loaded: about a third of the two files' 1.4 MB), else read.
    struct Face {
        Face() = default;
        Face(const Face&) = delete;
        Face& operator=(const Face&) = delete;
        ~Face();
        bool open(const std::string& path);

        const unsigned char* data = nullptr;
        std::size_t size = 0;
        void* mapped = nullptr;
        std::vector<unsigned char> contents;  // where the file could not be mapped
        std::unique_ptr<stbtt_fontinfo> info;
        float unitScale = 1.0f;  // font units to pixels for a 1-pixel line
    };
    static bool startsLikeAFont(const Face& f);
    // Texture coordinates again for every glyph when the atlas has grown.
    void refreshUvs();
    const Face& face(bool bold) const {
        return faces_.size() > 1 && bold ? *faces_[1] : *faces_[0];
    }

    UiAtlas& atlas_;
    std::vector<std::unique_ptr<Face>> faces_;
    struct Key {
        char32_t codepoint;
        bool bold;
        int pixels;
        bool operator<(const Key& o) const {
            return codepoint != o.codepoint ? codepoint < o.codepoint
                   : bold != o.bold         ? bold < o.bold
                                            : pixels < o.pixels;
        }
    };
    std::map<Key, Glyph> glyphs_;
    int atlasGeneration_ = 0;  // the atlas's height the glyphs' texture coordinates are for
    // Per pixel of size.
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

}  // namespace velmora::frontend
