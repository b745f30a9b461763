// Painting rounded rectangles by the distance of each pixel's centre from the rectangle
// shrunk by the corner radius.
#include "platform/render/RoundedRect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render/TextureRegistry.h"

namespace velmora::engine {

namespace {

// At least a pixel (so a tiny picture stays valid), at most half the shorter side.
float clampedRadius(int width, int height, float radius) {
    const float half = 0.5f * static_cast<float>(std::min(width, height));
    return std::clamp(radius, 1.0f, std::max(1.0f, half));
}

}  // namespace

void paintRoundedRect(Texture& texture, float radius) {
    const int w = texture.width();
    const int h = texture.height();
    const float r = clampedRadius(w, h, radius);
    std::vector<std::uint8_t>& bytes = texture.mutableBytes();
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance of the pixel's centre from the rectangle shrunk by the radius,
            // edges smoothed over one pixel.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({r - px, 0.0f, px - (fw - r)});
            const float dy = std::max({r - py, 0.0f, py - (fh - r)});
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            bytes[at] = bytes[at + 1] = bytes[at + 2] = 255;
            bytes[at + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
}

std::string roundedRectSprite(TextureRegistry& textures, int width, int height, float radius) {
    const float r = clampedRadius(width, height, radius);
    const std::string name = "ui.rounded." + std::to_string(width) + "x" + std::to_string(height) +
                             "r" + std::to_string(std::lround(r));
    if (textures.sprite(name)) return name;
    // Every pixel whose centre lies at least the radius in from both of its nearest edges
    // is painted fully opaque, and one more texel in from a corner the sides run straight:
    // a picture larger than two such corners is drawn in nine slices from one painting of
    // them, shared by every size with this radius.
    const int border = static_cast<int>(std::ceil(r)) + 1;
    const int side = 2 * border + 2;
    std::shared_ptr<Texture> texture;
    if (width > side && height > side) {
        const std::string corners = "ui.rounded.corners.r" + std::to_string(r);
        texture = textures.texture(corners);
        if (!texture) {
            texture = textures.createTexture(corners, side, side);
            texture->paintLater([r](Texture& t) { paintRoundedRect(t, r); });
        }
    } else {
        texture = textures.createTexture(name, width, height);
        // Painted when a renderer first asks for the pixels; the headless game never does.
        texture->paintLater([r](Texture& t) { paintRoundedRect(t, r); });
    }
    const auto sprite = textures.addSprite(name, texture);
    sprite->setOpaqueInset(std::ceil(r));
    if (texture->width() != width || texture->height() != height)
        sprite->setSlices({border, width, height, true});
    return name;
}

}  // namespace velmora::engine
