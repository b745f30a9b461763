/*
 * Turns font files into distance-field glyphs in the shared atlas and gives the advances, kerning
 * and line metrics needed to lay out text. load() comes first: it replaces the faces, empties the
 * glyph cache and takes the line metrics from the regular face. glyph() then bakes a character on
 * its first request and answers later ones from the map. `faces_[0]` is the regular face and
 * `faces_[1]`, when present, the bold one.
 */
#include "frontend/FontAtlas.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>  // Required for: stbtt_InitFont, stbtt_GetCodepointSDF, metrics

#include "platform/Log.h"

namespace velmora::frontend {

FontAtlas::FontAtlas(UiAtlas& atlas) : atlas_(atlas) {}

// Defined here because deleting a Face needs the complete `stbtt_fontinfo`, which the header only
// declares.
FontAtlas::~FontAtlas() = default;

namespace {

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool FontAtlas::load(const std::string& regularPath, const std::string& boldPath) {
    faces_.clear();
    glyphs_.clear();
    for (const std::string& path : {regularPath, boldPath}) {
        auto f = std::make_unique<Face>();
        // stb_truetype keeps a pointer into these bytes, so the Face must own them as long as
        // `info` is used. Moving the unique_ptr below leaves them in place.
        f->data = readFile(path);
        f->info = std::make_unique<stbtt_fontinfo>();
        const bool ok = !f->data.empty() &&
                        stbtt_InitFont(f->info.get(), f->data.data(), stbtt_GetFontOffsetForIndex(f->data.data(), 0));
        if (!ok) {
            // Without the regular face there is no text; without the bold one, bold is regular.
            if (faces_.empty()) {
                engine::logError("font file cannot be read: " + path);
                return false;
            }
            engine::logWarning("bold font file cannot be read, using the regular face: " + path);
            break;
        }
        f->scale = stbtt_ScaleForPixelHeight(f->info.get(), kBakeSize);
        faces_.push_back(std::move(f));
    }
    if (faces_.empty()) return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(faces_[0]->info.get(), &ascent, &descent, &gap);
    const float s = faces_[0]->scale;
    ascent_ = static_cast<float>(ascent) * s;
    // stb gives the descent as a negative number. With ascent 1800, descent -600 and gap 0 the
    // scale is 40/2400, which gives 30, 10 and a line height of 40.
    descent_ = static_cast<float>(-descent) * s;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * s;
    return true;
}

const Glyph& FontAtlas::glyph(char32_t codepoint, bool bold) {
    // Without a bold face both styles share one key, so a glyph is not baked twice.
    const bool useBold = bold && faces_.size() > 1;
    const auto key = std::make_pair(codepoint, useBold);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    if (faces_.empty()) return glyphs_[key] = g;
    const Face& f = face(useBold);
    const int cp = static_cast<int>(codepoint);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(f.info.get(), cp, &advance, &bearing);
    g.advance = static_cast<float>(advance) * f.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // 128 is the outline; the field falls by 128 / kPadding per pixel.
    unsigned char* sdf = stbtt_GetCodepointSDF(f.info.get(), f.scale, cp, kPadding, 128,
                                               128.0f / static_cast<float>(kPadding), &w, &h, &xoff, &yoff);
    // A space has no bitmap, and a full atlas yields no area; either way the glyph stays empty but
    // keeps its advance.
    if (sdf && w > 0 && h > 0) {
        if (const auto area = atlas_.allocate(w, h)) {
            // stb's rows run top down; the atlas's bottom up.
            std::vector<std::uint8_t> flipped(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            for (int y = 0; y < h; ++y)
                std::copy_n(sdf + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w), w,
                            flipped.begin() + static_cast<std::ptrdiff_t>(y) * w);
            atlas_.writeAlpha(*area, flipped.data(), w);
            g.uv = atlas_.uv(*area);
            g.x0 = static_cast<float>(xoff);
            g.x1 = static_cast<float>(xoff + w);
            // `yoff` runs downwards from the baseline: -30 with `h` = 36 gives a top of 30 and a
            // bottom of -6.
            g.y1 = static_cast<float>(-yoff);
            g.y0 = static_cast<float>(-yoff - h);
            g.empty = false;
        }
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    // Map nodes do not move, so the returned reference holds until the next load().
    return glyphs_[key] = g;
}

float FontAtlas::kerning(char32_t a, char32_t b, bool bold) const {
    if (faces_.empty()) return 0.0f;
    const Face& f = face(bold);
    return static_cast<float>(stbtt_GetCodepointKernAdvance(f.info.get(), static_cast<int>(a), static_cast<int>(b))) *
           f.scale;
}

}  // namespace velmora::frontend
