// Textures (pixels, the quality downsizing), sprites and the asset table's identity rule.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/render/TextureRegistry.h"

namespace velmora::engine {
namespace {

TEST(RenderTexture, PixelsClampAndStayInside) {
    Texture t("t", 2, 2);
    t.setPixel(1, 0, {2.0f, -1.0f, 0.5f, 1.0f});
    const Color c = t.pixel(1, 0);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_NEAR(c.b, 0.5f, 1.0f / 255);
    const auto before = t.revision();
    t.setPixel(5, 5, Color::white());
    EXPECT_EQ(t.pixel(5, 5), Color::clear());
    EXPECT_EQ(t.revision(), before) << "a pixel outside changes nothing";
    t.fill(Color::red());
    EXPECT_GT(t.revision(), before);
    EXPECT_EQ(t.pixel(0, 1), Color::red());
}

TEST(RenderTexture, DownsampledAveragesBlocks) {
    // 4 x 2: left 2 x 2 block black and white stripes, right block all red.
    Texture t("flag", 4, 2, Color::red());
    t.fillRect(0, 0, 2, 1, Color::black());
    t.fillRect(0, 1, 2, 1, Color::white());
    const Texture half = t.downsampled(1);
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    EXPECT_NEAR(half.pixel(0, 0).r, 0.5f, 1.0f / 255);
    EXPECT_NEAR(half.pixel(0, 0).a, 1.0f, 1e-6f);
    EXPECT_EQ(half.pixel(1, 0), Color::red());
    const Texture tiny = t.downsampled(3);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);

    struct Case {
        int size, levels, expected;
    };
    for (const Case c :
         {Case{512, 0, 512}, Case{512, 2, 128}, Case{512, 3, 64}, Case{5, 1, 3}, Case{1, 4, 1}})
        EXPECT_EQ(Texture::sizeAtLimit(c.size, c.levels), c.expected)
            << c.size << " >> " << c.levels;
}

TEST(RenderTexture, RegistryHandsOutTheVeryAsset) {
    LogSink sink;
    ScopedLogSink scoped(sink);
    TextureRegistry reg;
    const auto flags = reg.createTexture("flags", 64, 32, Color::white());
    EXPECT_EQ(reg.texture("flags"), flags);
    EXPECT_EQ(reg.texture("nope"), nullptr);

    const auto india = reg.addSprite("india", flags, {32, 0, 64, 32});  // clipped to 32 wide
    EXPECT_EQ(reg.sprite("india"), india);
    EXPECT_EQ(india->rect(), (PixelRect{32, 0, 32, 32}));
    EXPECT_FLOAT_EQ(india->uv().u0, 0.5f);
    EXPECT_FLOAT_EQ(india->uv().u1, 1.0f);
    const auto whole = reg.addSprite("whole", flags);
    EXPECT_EQ(whole->rect(), (PixelRect{0, 0, 64, 32}));
    EXPECT_NE(whole, india);

    // A look-alike is not the very sprite.
    const auto again = reg.addSprite("india", flags, {32, 0, 32, 32});
    EXPECT_NE(again, india);
    EXPECT_EQ(reg.sprite("india"), again);
    EXPECT_TRUE(sink.contains("sprite 'india' replaced"));
}

// Pixels are made when first needed; whatever reads first, it sees what painting at once
// would have made (bytes and revision), and later writes land on top of the painting.
TEST(RenderTexture, LatePaintingReadsAsEarlyPainting) {
    const Color fill{0.2f, 0.4f, 0.6f, 1.0f};
    auto paint = [](Texture& t) {
        t.fillRect(1, 1, 2, 2, Color{1, 0, 0, 1});
        t.setPixel(0, 3, Color{0, 1, 0, 0.5f});
    };
    Texture early("early", 5, 4, fill);
    paint(early);
    enum class FirstRead { Pixel, Bytes, Revision, Downsampled, Write };
    for (FirstRead first : {FirstRead::Pixel, FirstRead::Bytes, FirstRead::Revision,
                            FirstRead::Downsampled, FirstRead::Write}) {
        Texture late("late", 5, 4, fill);
        late.paintLater(paint);
        EXPECT_FALSE(late.pixelsMade());
        const Texture copy = late;  // a copy waits too, and paints itself
        switch (first) {
            case FirstRead::Pixel:
                EXPECT_EQ(late.pixel(1, 1).r, 1.0f);
                break;
            case FirstRead::Bytes:
                EXPECT_EQ(late.bytes().size(), 5u * 4u * 4u);
                break;
            case FirstRead::Revision:
                EXPECT_EQ(late.revision(), early.revision());
                break;
            case FirstRead::Downsampled:
                EXPECT_EQ(late.downsampled(1).bytes(), early.downsampled(1).bytes());
                break;
            case FirstRead::Write:
                late.setPixel(4, 0, Color{0, 0, 1, 1});
                early.setPixel(4, 0, Color{0, 0, 1, 1});
                break;
        }
        EXPECT_TRUE(late.pixelsMade());
        EXPECT_EQ(late.bytes(), early.bytes()) << static_cast<int>(first);
        EXPECT_EQ(late.revision(), early.revision()) << static_cast<int>(first);
        EXPECT_FALSE(copy.pixelsMade());
        EXPECT_EQ(copy.pixel(0, 3).g, 1.0f);
        if (first == FirstRead::Write) {  // undo, so the next case compares with the painting
            early = Texture("early", 5, 4, fill);
            paint(early);
        }
    }
    // Painters given to a texture already made paint at once.
    early.paintLater([](Texture& t) { t.setPixel(2, 2, Color{0, 0, 0, 0}); });
    EXPECT_EQ(early.pixel(2, 2).a, 0.0f);
}

}  // namespace
}  // namespace velmora::engine
