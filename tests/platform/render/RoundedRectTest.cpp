// Rounded-rectangle pictures: clear corners, an opaque inside, a soft rim where the corners
// curve, the same picture in all four corners, and one sprite per size and radius.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/render/RoundedRect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureRegistry.h"

namespace velmora::engine {
namespace {

struct Shape {
    int width;
    int height;
    float radius;
};

std::uint8_t alphaAt(const Texture& t, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) +
                            static_cast<std::size_t>(x)) *
                           4;
    return t.bytes()[at + 3];
}

TEST(RenderRoundedRect, CornersClearCentreOpaqueRimSoft) {
    for (const Shape s :
         {Shape{40, 20, 8.0f}, Shape{13, 7, 3.0f}, Shape{30, 30, 15.0f}, Shape{64, 32, 5.5f}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " r" +
                     std::to_string(s.radius));
        Texture t("rounded", s.width, s.height, Color::red());
        paintRoundedRect(t, s.radius);
        const int w = s.width;
        const int h = s.height;
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
            EXPECT_EQ(alphaAt(t, x, y), 0) << "corner " << x << "," << y;
        EXPECT_EQ(alphaAt(t, w / 2, h / 2), 255);
        // Where a side runs straight between its corners it is solid to the border.
        const auto straightAtMiddle = [&s](int side) {
            const float centre = static_cast<float>(side / 2) + 0.5f;
            return centre >= s.radius && centre <= static_cast<float>(side) - s.radius;
        };
        if (straightAtMiddle(w)) {
            EXPECT_EQ(alphaAt(t, w / 2, 0), 255);
        }
        if (straightAtMiddle(h)) {
            EXPECT_EQ(alphaAt(t, 0, h / 2), 255);
        }

        // Within a corner's square the curve is anti-aliased: some pixel is partly covered,
        // and coverage never falls going from the corner towards the centre.
        const int r = static_cast<int>(s.radius);
        bool soft = false;
        for (int y = 0; y < r; ++y)
            for (int x = 0; x < r; ++x) {
                const std::uint8_t a = alphaAt(t, x, y);
                soft = soft || (a > 0 && a < 255);
                EXPECT_LE(a, alphaAt(t, x + 1, y + 1)) << x << "," << y;
            }
        EXPECT_TRUE(soft) << "no partly covered pixel on the corner's curve";

        // White everywhere (the image's colour tints it), the same in all four corners.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color c = t.pixel(x, y);
                ASSERT_EQ(c.r, 1.0f);
                ASSERT_EQ(c.g, 1.0f);
                ASSERT_EQ(c.b, 1.0f);
                ASSERT_EQ(alphaAt(t, x, y), alphaAt(t, w - 1 - x, y));
                ASSERT_EQ(alphaAt(t, x, y), alphaAt(t, x, h - 1 - y));
            }
    }
}

TEST(RenderRoundedRect, OneSpritePerSizeAndRadius) {
    TextureRegistry textures;
    const std::string name = roundedRectSprite(textures, 40, 20, 8.0f);
    EXPECT_EQ(name, "ui.rounded.40x20r8");
    const auto sprite = textures.sprite(name);
    ASSERT_NE(sprite, nullptr);
    const auto revision = sprite->texture()->revision();
    EXPECT_EQ(roundedRectSprite(textures, 40, 20, 8.0f), name);
    EXPECT_EQ(textures.sprite(name), sprite) << "a second use must not paint a new picture";
    EXPECT_EQ(sprite->texture()->revision(), revision);
    EXPECT_EQ(alphaAt(*sprite->texture(), 0, 0), 0);
    EXPECT_EQ(alphaAt(*sprite->texture(), 20, 10), 255);

    // Radii are kept between a pixel and half the shorter side, and named as kept.
    EXPECT_EQ(roundedRectSprite(textures, 40, 20, 100.0f), "ui.rounded.40x20r10");
    EXPECT_EQ(roundedRectSprite(textures, 40, 20, 0.1f), "ui.rounded.40x20r1");
    EXPECT_EQ(textures.spriteNames().size(), 3u);
}

// A picture larger than two corners is drawn in nine slices from one painting of its
// corners: every texel of the whole picture is the corners' texel it is drawn from.
TEST(RenderRoundedRect, NineSlicesOfTheCornersAreTheWholePicture) {
    TextureRegistry textures;
    for (const Shape s : {Shape{200, 60, 8.0f}, Shape{460, 290, 14.0f}, Shape{41, 23, 5.5f}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const auto sprite =
            textures.sprite(roundedRectSprite(textures, s.width, s.height, s.radius));
        ASSERT_NE(sprite, nullptr);
        const Sprite::Slices slices = sprite->slices();
        ASSERT_GT(slices.border, 0);
        EXPECT_EQ(slices.width, s.width);
        EXPECT_EQ(slices.height, s.height);
        EXPECT_EQ(sprite->opaqueInset(), std::ceil(s.radius));
        const Texture& corners = *sprite->texture();  // painted when first read
        Texture whole("whole", s.width, s.height);
        paintRoundedRect(whole, s.radius);
        const int b = slices.border;
        const auto from = [b](int at, int size, int cornersSize) {
            return at < b ? at : at >= size - b ? at - (size - cornersSize) : b;
        };
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                ASSERT_EQ(alphaAt(whole, x, y), alphaAt(corners, from(x, s.width, corners.width()),
                                                        from(y, s.height, corners.height())))
                    << x << "," << y;
        // The stretched middle is opaque white, so it may be drawn as its tint alone.
        EXPECT_TRUE(slices.whiteMiddle);
        const std::vector<std::uint8_t>& bytes = corners.bytes();
        for (int y = b; y < corners.height() - b; ++y)
            for (int x = b; x < corners.width() - b; ++x)
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(bytes[(static_cast<std::size_t>(y * corners.width() + x)) * 4 +
                                    static_cast<std::size_t>(k)],
                              255)
                        << x << "," << y;
    }
    // Sizes with the same radius share one painting; a picture too small to slice is whole.
    const auto a = textures.sprite(roundedRectSprite(textures, 300, 80, 8.0f));
    const auto b = textures.sprite(roundedRectSprite(textures, 90, 300, 8.0f));
    EXPECT_EQ(a->texture(), b->texture());
    const auto small = textures.sprite(roundedRectSprite(textures, 20, 12, 8.0f));
    EXPECT_EQ(small->slices().border, 0);
    EXPECT_EQ(small->texture()->width(), 20);
}

}  // namespace
}  // namespace velmora::engine
