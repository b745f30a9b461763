#include "frontend/gl/UiAtlas.h"

#include <stb_rect_pack.h>  // Required for: stbrp_init_target, stbrp_pack_rects

#include <algorithm>

#include "frontend/gl/GlTextures.h"
#include "platform/Log.h"

namespace velmora::frontend {

UiAtlas::UiAtlas()
    : packer_(std::make_unique<stbrp_context>()), nodes_(static_cast<std::size_t>(kSize)) {
    stbrp_init_target(packer_.get(), kSize, kSize, nodes_.data(), static_cast<int>(nodes_.size()));
    // A 4 x 4 white patch: plain rectangles sample its middle.
    const auto r = allocate(4, 4);
    pending_.push_back({*r, std::vector<std::uint8_t>(4 * 4 * 4, 255)});
    white_ = uv({r->x + 2, r->y + 2, 0, 0});
    white_.u1 = white_.u0;
    white_.v1 = white_.v0;
}

UiAtlas::~UiAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

std::optional<engine::PixelRect> UiAtlas::allocate(int width, int height) {
    if (width <= 0 || height <= 0) return engine::PixelRect{0, 0, 0, 0};
    // A pixel of gap on every side: filtering at a glyph's edge never reads its neighbour.
    stbrp_rect rect{};
    rect.w = width + 2;
    rect.h = height + 2;
    if (!stbrp_pack_rects(packer_.get(), &rect, 1) || !rect.was_packed) {
        if (!full_)
            engine::logWarning(
                "the interface atlas is full: some pictures or glyphs are drawn apart");
        full_ = true;
        return std::nullopt;
    }
    return engine::PixelRect{rect.x + 1, rect.y + 1, width, height};
}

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
    if (it != copies_.end() && it->second.source.lock() != texture) {
        copies_.erase(it);  // a new texture at a freed address: its old area is lost, not reused
        it = copies_.end();
    }
    if (it == copies_.end()) {
        const auto area = allocate(texture->width() + 2, texture->height() + 2);
        if (!area) return std::nullopt;
        it = copies_
                 .emplace(texture.get(),
                          Copy{texture,
                               {area->x + 1, area->y + 1, texture->width(), texture->height()},
                               0})
                 .first;
    }
    Copy& c = it->second;
    if (c.revision != texture->revision()) {
        // The picture plus a border repeating its edge pixels, so filtering never reads a
        // neighbour's pixels.
        const int w = texture->width(), h = texture->height();
        const auto& src = texture->bytes();
        const auto bordered = static_cast<std::size_t>(w + 2);
        Pending p{{c.rect.x - 1, c.rect.y - 1, w + 2, h + 2},
                  std::vector<std::uint8_t>(bordered * static_cast<std::size_t>(h + 2) * 4)};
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
        c.revision = texture->revision();
    }
    return c.rect;
}

engine::UvRect UiAtlas::uv(const engine::PixelRect& r) const {
    const float s = 1.0f / static_cast<float>(kSize);
    return {static_cast<float>(r.x) * s, static_cast<float>(r.y) * s,
            static_cast<float>(r.x + r.width) * s, static_cast<float>(r.y + r.height) * s};
}

void UiAtlas::bind() {
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!texture_) {
        texture_ = GlTextures::clamped(kSize, kSize, {}, GL_LINEAR, nullptr);
        // Cleared in bands, so the gaps between pictures read as transparent without a
        // whole atlas of zeros in memory at once.
        constexpr int kBand = 64;
        const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kSize) * kBand * 4, 0);
        for (int y = 0; y < kSize; y += kBand)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kSize, std::min(kBand, kSize - y), GL_RGBA,
                            GL_UNSIGNED_BYTE, zeros.data());
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    for (const Pending& p : pending_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, p.rect.x, p.rect.y, p.rect.width, p.rect.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, p.rgba.data());
        sentBytes_ += static_cast<long>(p.rgba.size());
    }
    pending_.clear();
    pending_.shrink_to_fit();
}

}  // namespace velmora::frontend
