/*
 * Hands out areas of one shared texture and queues their pixels until the texture is next bound.
 * `allocate` packs on the CPU alone and may raise `height_`; `writeAlpha` and `place` append
 * images to `pending_`; `bind` first brings the GL texture to `height_` rows and then sends the
 * queue. Areas can therefore be reserved and filled before the GL texture exists. Growth changes
 * `uv` results at once, while the texture itself follows at the next `bind`.
 */
#include "frontend/gl/UiAtlas.h"

#include <stb_rect_pack.h>  // Required for: stbrp_init_target, stbrp_pack_rects

#include <algorithm>
#include <string>

#include "frontend/gl/GlTextures.h"
#include "frontend/gl/TextureCache.h"
#include "platform/Log.h"

namespace velmora::frontend {

UiAtlas::UiAtlas()
    : packer_(std::make_unique<stbrp_context>()), nodes_(static_cast<std::size_t>(kSize)) {
    // One node per column of width lets the packer place rectangles at exact pixels. It keeps a
    // pointer into `nodes_`, so that vector must not be resized afterwards.
    stbrp_init_target(packer_.get(), kSize, kSize, nodes_.data(), static_cast<int>(nodes_.size()));
    // A 4 x 4 white patch: plain rectangles sample its middle.
    whiteArea_ = *allocate(4, 4);
    pending_.push_back({whiteArea_, std::vector<std::uint8_t>(4 * 4 * 4, 255)});
    // A rectangle of no size makes all corners of a quad sample one point, two pixels in from the
    // patch's edges, so filtering blends white with white.
    white_ = uv({whiteArea_.x + 2, whiteArea_.y + 2, 0, 0});
    white_.u1 = white_.u0;
    white_.v1 = white_.v0;
}

UiAtlas::~UiAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

std::optional<engine::PixelRect> UiAtlas::allocate(int width, int height) {
    // An empty area is a success, not a full atlas: it takes no room and sets off no warning.
    if (width <= 0 || height <= 0) return engine::PixelRect{0, 0, 0, 0};
    // A pixel of gap on every side: filtering at a glyph's edge never reads its neighbour.
    stbrp_rect rect{};
    rect.w = width + 2;
    rect.h = height + 2;
    if (!stbrp_pack_rects(packer_.get(), &rect, 1) || !rect.was_packed) {
        // Warned once only, though later requests may fail as well; a smaller area can still fit
        // after a larger one failed.
        if (!full_)
            engine::logWarning(
                "the interface atlas is full: some pictures or glyphs are drawn apart");
        full_ = true;
        return std::nullopt;
    }
    // The end row includes the gap. One at row 300 takes the height from 128 through 256 to 512.
    // The white patch's coordinates are made again because v is a fraction of the height.
    if (rect.y + rect.h > height_) {
        while (height_ < rect.y + rect.h) height_ *= 2;
        height_ = std::min(height_, kSize);
        ++generation_;
        white_ = uv({whiteArea_.x + 2, whiteArea_.y + 2, 0, 0});
        white_.u1 = white_.u0;
        white_.v1 = white_.v0;
        engine::logInfo("the interface atlas grows to " + std::to_string(kSize) + " x " +
                        std::to_string(height_) + " pixels");
    }
    return engine::PixelRect{rect.x + 1, rect.y + 1, width, height};
}

// `stride` is the length of a source row in bytes and may exceed the width. The queued image is
// tightly packed: in one 5 pixels wide, the alpha of pixel (2, 1) is byte (1 * 5 + 2) * 4 + 3 =
// 31.
void UiAtlas::writeAlpha(const engine::PixelRect& r, const std::uint8_t* alpha, int stride) {
    const auto w = static_cast<std::size_t>(r.width);
    Pending p{r, std::vector<std::uint8_t>(w * static_cast<std::size_t>(r.height) * 4, 255)};
    for (std::size_t y = 0; y < static_cast<std::size_t>(r.height); ++y)
        for (std::size_t x = 0; x < w; ++x)
            p.rgba[(y * w + x) * 4 + 3] = alpha[y * static_cast<std::size_t>(stride) + x];
    pending_.push_back(std::move(p));
}

std::optional<engine::PixelRect> UiAtlas::place(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || texture->width() > kLargestCopied || texture->height() > kLargestCopied)
        return std::nullopt;
    auto it = copies_.find(texture.get());
    // The map is keyed by address, so the weak pointer must confirm that this is still the same
    // texture before its area is used.
    if (it != copies_.end() && it->second.source.lock() != texture) {
        copies_.erase(it);  // a new texture at a freed address: its old area is lost, not reused
        it = copies_.end();
    }
    if (it == copies_.end()) {
        // The 2 extra pixels are for the repeated border, and `allocate` adds its own gap: a 30 x
        // 20 picture takes 34 x 24 in the packer.
        const auto area = allocate(texture->width() + 2, texture->height() + 2);
        if (!area) return std::nullopt;
        it = copies_
                 .emplace(texture.get(),
                          Copy{texture,
                               {area->x + 1, area->y + 1, texture->width(), texture->height()},
                               0,
                               false})
                 .first;
    }
    Copy& c = it->second;
    const std::uint64_t revision = TextureCache::revisionOf(*texture);
    if (!c.copied || c.revision != revision) {
        // The picture plus a border repeating its edge pixels, so filtering never reads a
        // neighbour's pixels.
        const int w = texture->width(), h = texture->height();
        // A picture not painted yet is painted in a copy that goes once its rows are queued.
        std::optional<engine::Texture> painted;
        if (!texture->pixelsMade()) painted = TextureCache::forUpload(*texture, 0);
        const auto& src = painted ? painted->bytes() : texture->bytes();
        const auto bordered = static_cast<std::size_t>(w + 2);
        Pending p{{c.rect.x - 1, c.rect.y - 1, w + 2, h + 2},
                  std::vector<std::uint8_t>(bordered * static_cast<std::size_t>(h + 2) * 4)};
        // Runs one pixel past each side and clamps the source position. For a width of 3, x goes
        // from -1 to 3 and reads columns 0, 0, 1, 2, 2.
        for (int y = -1; y <= h; ++y) {
            const int sy = std::clamp(y, 0, h - 1);
            for (int x = -1; x <= w; ++x) {
                const int sx = std::clamp(x, 0, w - 1);
                const std::size_t from =
                    (static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(sx)) *
                    4;
                const std::size_t to =
                    (static_cast<std::size_t>(y + 1) * bordered + static_cast<std::size_t>(x + 1)) *
                    4;
                std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(from), 4,
                            p.rgba.begin() + static_cast<std::ptrdiff_t>(to));
            }
        }
        pending_.push_back(std::move(p));
        c.revision = revision;
        c.copied = true;
    }
    return c.rect;
}

// Depends on the present height: row 64 is v = 0.5 in an atlas of 128 rows and 0.25 once it has
// 256.
engine::UvRect UiAtlas::uv(const engine::PixelRect& r) const {
    const float su = 1.0f / static_cast<float>(kSize);
    const float sv = 1.0f / static_cast<float>(height_);
    return {static_cast<float>(r.x) * su, static_cast<float>(r.y) * sv,
            static_cast<float>(r.x + r.width) * su, static_cast<float>(r.y + r.height) * sv};
}

void UiAtlas::resizeTexture() {
    const GLuint old = texture_;
    const int oldHeight = textureHeight_;
    // Made without contents and left bound, which the clearing and copying below rely on.
    texture_ = GlTextures::clamped(kSize, height_, {}, GL_LINEAR, nullptr);
    textureHeight_ = height_;
    // The new rows cleared in bands, so the gaps between pictures read as transparent
    // without a whole atlas of zeros in memory at once.
    constexpr int kBand = 64;
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kSize) * kBand * 4, 0);
    // Starts above the old rows, since the copy fills those. Growing from 128 to 256 rows clears
    // two bands, at 128 and 192.
    for (int y = oldHeight; y < height_; y += kBand)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kSize, std::min(kBand, height_ - y), GL_RGBA,
                        GL_UNSIGNED_BYTE, zeros.data());
    if (!old) return;
    // The rows already sent are copied on the GPU: the atlas has no copy of its own.
    GLint reading = 0;
    // The caller's read framebuffer is put back afterwards, as growth can happen in the middle of
    // a frame.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, old, 0);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kSize, oldHeight);
    else
        engine::logError("the interface atlas cannot be copied as it grows: text goes missing");
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &old);
}

void UiAtlas::bind() {
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Resizing comes before the queue is sent, because queued areas may lie in rows the old
    // texture lacks.
    if (textureHeight_ != height_)
        resizeTexture();
    else
        glBindTexture(GL_TEXTURE_2D, texture_);
    // Sent in the order queued, so when an area was changed twice the later image ends on top.
    for (const Pending& p : pending_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, p.rect.x, p.rect.y, p.rect.width, p.rect.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, p.rgba.data());
        sentBytes_ += static_cast<long>(p.rgba.size());
    }
    pending_.clear();
    pending_.shrink_to_fit();
}

}  // namespace velmora::frontend
