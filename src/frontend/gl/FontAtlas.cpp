/*
 * Turns font files into glyph bitmaps in the shared UiAtlas and hands out their placement and
 * metrics. load() must succeed first: it fills `faces_` with the regular face at index 0 and, if
 * readable, the bold one at 1. glyph() then rasterises on the first request for a character, face
 * and pixel size, and answers from `glyphs_` afterwards. Texture coordinates depend on the atlas's
 * current size, so refreshUvs() compares generations and recomputes them from the stored areas.
 * Metrics are kept per pixel of size and multiplied by the size asked for.
 */
#include "frontend/gl/FontAtlas.h"

#include <fcntl.h>         // Required for: open
#include <stb_truetype.h>  // Required for: stbtt_InitFont, stbtt_GetCodepointSDF, metrics
#include <sys/mman.h>      // Required for: mmap, munmap
#include <sys/stat.h>      // Required for: fstat
#include <unistd.h>        // Required for: close

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/Log.h"

namespace velmora::frontend {

FontAtlas::FontAtlas(UiAtlas& atlas) : atlas_(atlas) {}

FontAtlas::~FontAtlas() = default;

// The font info keeps pointers into `data`, so the map has to last as long as the face. `mapped`
// stays null when the file was read into `contents`, which frees itself.
FontAtlas::Face::~Face() {
    if (mapped) munmap(mapped, size);
}

bool FontAtlas::Face::open(const std::string& path) {
#if !defined(__EMSCRIPTEN__)  // the page's files are in memory already: a map would copy them
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            const auto bytes = static_cast<std::size_t>(st.st_size);
            void* p = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                mapped = p;
                size = bytes;
                data = static_cast<const unsigned char*>(p);
            }
        }
        // A mapping outlives its descriptor, so the file can be closed here. If mapping failed,
        // control falls through to the plain read below.
        close(fd);
        if (mapped) return true;
    }
#endif
    // Opened at the end so that tellg() gives the file's length.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff length = in.tellg();
    if (length <= 0) return false;
    contents.resize(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(contents.data()), length)) return false;
    data = contents.data();
    size = contents.size();
    return true;
}

bool FontAtlas::startsLikeAFont(const Face& f) {
    // stb_truetype trusts its input: a file that is no font (or too short to hold the
    // table directory it reads first) is turned away before it reads past the end.
    constexpr std::size_t kHeader = 12, kTableEntry = 16, kCollectionHeader = 16;
    // Finding the font's offset can read up to 16 bytes when the file is a collection, hence this
    // check comes first.
    if (f.size < kCollectionHeader) return false;
    const int offset = stbtt_GetFontOffsetForIndex(f.data, 0);
    if (offset < 0 || static_cast<std::size_t>(offset) + kHeader > f.size) return false;
    const unsigned char* start = f.data + offset;
    // The table count is a big-endian 16-bit number at bytes 4 and 5. With bytes 0 and 19 at
    // offset 0, the file must hold at least 12 + 19 * 16 = 316 bytes.
    const std::size_t tables = static_cast<std::size_t>(start[4]) << 8 | start[5];
    return static_cast<std::size_t>(offset) + kHeader + tables * kTableEntry <= f.size;
}

// Drops the old glyphs along with the old faces, since their bitmaps and advances came from those
// fonts.
bool FontAtlas::load(const std::string& regularPath, const std::string& boldPath) {
    faces_.clear();
    glyphs_.clear();
    for (const std::string& path : {regularPath, boldPath}) {
        auto f = std::make_unique<Face>();
        f->info = std::make_unique<stbtt_fontinfo>();
        const bool ok =
            f->open(path) && startsLikeAFont(*f) &&
            stbtt_InitFont(f->info.get(), f->data, stbtt_GetFontOffsetForIndex(f->data, 0));
        if (!ok) {
            // Without the regular face there is no text; without the bold one, bold is regular.
            if (faces_.empty()) {
                engine::logError("font file cannot be read: " + path);
                return false;
            }
            engine::logWarning("bold font file cannot be read, using the regular face: " + path);
            break;
        }
        f->unitScale = stbtt_ScaleForPixelHeight(f->info.get(), 1.0f);
        faces_.push_back(std::move(f));
    }
    if (faces_.empty()) return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(faces_[0]->info.get(), &ascent, &descent, &gap);
    const float s = faces_[0]->unitScale;
    // stb gives the descent as a negative number, so it is negated here. With ascent 1900, descent
    // -500 and gap 0 the scale is 1/2400, and a 24-pixel line gets ascent 19, descent 5 and line
    // height 24.
    ascent_ = static_cast<float>(ascent) * s;
    descent_ = static_cast<float>(-descent) * s;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * s;
    return true;
}

int FontAtlas::pixelSize(float size) {
    // Written as a negated test so that NaN also ends up at the smallest size. Otherwise 12.5
    // rounds to 13, and 0.4 rounds to 0 and is raised to 4.
    if (!(size > 0.0f)) return kSmallest;
    return std::clamp(static_cast<int>(std::lround(size)), kSmallest, kLargest);
}

// The returned reference points into a std::map, whose entries do not move when others are added,
// so it holds until load() clears the map. Its `uv` may still be rewritten by a later call.
const Glyph& FontAtlas::glyph(char32_t codepoint, bool bold, int pixels) {
    // Without a bold face the key says regular, so both styles share one entry instead of
    // rasterising twice.
    const bool useBold = bold && faces_.size() > 1;
    pixels = std::clamp(pixels, kSmallest, kLargest);
    const Key key{codepoint, useBold, pixels};
    // Has to come before the lookup: a cached glyph would otherwise be returned with coordinates
    // for the atlas's earlier size.
    refreshUvs();
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    if (faces_.empty()) return glyphs_[key] = g;
    const Face& f = face(useBold);
    const float scale = f.unitScale * static_cast<float>(pixels);
    const int cp = static_cast<int>(codepoint);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(f.info.get(), cp, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetCodepointBitmapBox(f.info.get(), cp, scale, scale, &ix0, &iy0, &ix1, &iy1);
    const int w = ix1 - ix0, h = iy1 - iy0;
    // A space has no box, and allocate() may return no area. Either way the glyph stays `empty`
    // but keeps its advance, so the text after it is still placed correctly.
    if (w > 0 && h > 0) {
        if (const auto area = atlas_.allocate(w, h)) {
            std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(w) *
                                             static_cast<std::size_t>(h));
            stbtt_MakeCodepointBitmap(f.info.get(), bitmap.data(), w, h, w, scale, scale, cp);
            // stb's rows run top down; the atlas's bottom up.
            std::vector<std::uint8_t> flipped(bitmap.size());
            for (int y = 0; y < h; ++y)
                std::copy_n(bitmap.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w, w,
                            flipped.begin() + static_cast<std::ptrdiff_t>(y) * w);
            atlas_.writeAlpha(*area, flipped.data(), w);
            g.area = *area;
            g.uv = atlas_.uv(*area);
            g.x0 = ix0;
            g.x1 = ix1;
            // A box from iy0 = -10 to iy1 = 3 becomes y0 = -3 to y1 = 10: ten pixels above the
            // baseline and three below.
            g.y0 = -iy1;  // stb's y grows downwards from the baseline
            g.y1 = -iy0;
            g.empty = false;
        }
    }
    glyphs_[key] = g;
    // Making this glyph may have grown the atlas: the others' coordinates follow.
    refreshUvs();
    // Read from the map again rather than from `g`, because the refresh updates the stored copy.
    return glyphs_[key];
}

void FontAtlas::refreshUvs() {
    if (atlasGeneration_ == atlas_.generation()) return;
    atlasGeneration_ = atlas_.generation();
    for (auto& [key, g] : glyphs_)
        if (!g.empty) g.uv = atlas_.uv(g.area);
}

// Index 0 is the font's missing-glyph entry, so it counts as not having the character.
bool FontAtlas::hasGlyph(char32_t codepoint, bool bold) const {
    return !faces_.empty() &&
           stbtt_FindGlyphIndex(face(bold).info.get(), static_cast<int>(codepoint)) != 0;
}

// The kerning comes in font units and is often negative: -100 units at a scale of 1/2400 and 24
// pixels moves the next character 1 pixel left.
float FontAtlas::kerning(char32_t a, char32_t b, bool bold, int pixels) const {
    if (faces_.empty()) return 0.0f;
    const Face& f = face(bold);
    return static_cast<float>(stbtt_GetCodepointKernAdvance(f.info.get(), static_cast<int>(a),
                                                            static_cast<int>(b))) *
           f.unitScale * static_cast<float>(pixels);
}

}  // namespace velmora::frontend
