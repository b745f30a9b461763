#pragma once
// The user interface's one texture: a large RGBA image holding a white patch (plain
// rectangles), the font's glyphs (distance fields in alpha) and copies of the sprites'
// textures, packed as they are first needed, so the whole interface is drawn from one
// texture in one draw call. No CPU copy of the atlas is kept: each new or changed area
// waits as its own small image until the next bind sends it, and is freed then.
//
// Areas are packed over the full kSize x kSize, lowest rows first, but the texture only
// holds the rows in use: it starts kFirstHeight rows high and doubles when an area lands
// above its top (the next bind copies the old rows over on the GPU). The first menus and a
// rally fit in a sixteenth of the height (1 MB). Growing changes every texture
// coordinate's v, so whoever keeps texture coordinates compares generation().
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/gl/Gl.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

struct stbrp_context;
struct stbrp_node;

namespace velmora::frontend {

class UiAtlas {
public:
    static constexpr int kSize = 2048;
    // Textures bigger than this on a side are drawn from their own GPU texture instead.
    static constexpr int kLargestCopied = 512;
    // Rows the texture holds before anything needs more.
    static constexpr int kFirstHeight = 128;

    UiAtlas();
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // A free `width` x `height` area (pixels), or nothing when the atlas is full.
    std::optional<engine::PixelRect> allocate(int width, int height);
    // Writes one byte per pixel into alpha (white colour) over `rect`; rows bottom first.
    void writeAlpha(const engine::PixelRect& rect, const std::uint8_t* alpha, int stride);
    // Where a texture's copy lives (its pixels, inside a 1-pixel border), copied or
    // refreshed as needed; nothing when it does not fit.
    std::optional<engine::PixelRect> place(const std::shared_ptr<engine::Texture>& texture);
    // Texture coordinates of a pixel rectangle of the atlas, at the atlas's present height.
    engine::UvRect uv(const engine::PixelRect& r) const;
    // Rows the texture holds (kFirstHeight doubled as needed, up to kSize).
    int height() const { return height_; }
    // Raised each time the height grows: texture coordinates made before are stale.
    int generation() const { return generation_; }
    // Centre of the white patch.
    engine::UvRect whiteUv() const { return white_; }

    // Grows the texture to the atlas's height, sends changed rows to the GPU and binds the
    // texture to unit 0.
    void bind();
    GLuint texture() const { return texture_; }
    // Bytes sent to the GPU so far, for the frame log.
    long sentBytes() const { return sentBytes_; }

private:
    // Makes the texture `height_` rows high, keeping the rows it had; left bound.
    void resizeTexture();
    // An area waiting to be sent: RGBA rows, bottom first.
    struct Pending {
        engine::PixelRect rect{};
        std::vector<std::uint8_t> rgba;
    };

    std::vector<Pending> pending_;
    std::unique_ptr<stbrp_context> packer_;
    std::vector<stbrp_node> nodes_;
    struct Copy {
        std::weak_ptr<engine::Texture> source;
        engine::PixelRect rect{};
        std::uint64_t revision = 0;  // TextureCache::revisionOf the source when copied
        bool copied = false;
    };
    std::map<const engine::Texture*, Copy> copies_;
    engine::PixelRect whiteArea_{};
    engine::UvRect white_{};
    GLuint texture_ = 0;
    int textureHeight_ = 0;  // rows the GL texture has; 0 before the first bind
    int height_ = kFirstHeight;
    int generation_ = 0;
    bool full_ = false;
    long sentBytes_ = 0;
};

}  // namespace velmora::frontend
