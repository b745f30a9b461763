// Small pieces of the renderer: the frame statistics' percentiles, the opaque batches'
// drawing order, and the flags and uniforms painted at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "frontend/gl/FrameStats.h"
#include "frontend/gl/ProceduralTextures.h"
#include "frontend/gl/SceneBatcher.h"
#include "frontend/gl/ShadowMap.h"
#include "frontend/gl/TextureCache.h"
#include "frontend/gl/UiAtlas.h"
#include "platform/render/TextureRegistry.h"

namespace {

namespace fe = velmora::frontend;

TEST(FrameStats, PercentilesByNearestRank) {
    const struct {
        std::vector<double> values;
        double p, expected;
    } cases[] = {
        {{}, 50, 0},
        {{5}, 99, 5},
        {{4, 1, 3, 2}, 50, 2},
        {{4, 1, 3, 2}, 100, 4},
        {{4, 1, 3, 2}, 0, 1},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 99, 10},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fe::FrameStats::percentile(c.values, c.p), c.expected) << c.p;

    fe::FrameStats stats;
    for (int i = 1; i <= 100; ++i) stats.add(i / 1000.0, i % 7, i * 10L);
    EXPECT_EQ(stats.frames(), 100u);
    EXPECT_DOUBLE_EQ(stats.frameMilliseconds(50), 50.0);
    EXPECT_DOUBLE_EQ(stats.frameMilliseconds(99), 99.0);
    EXPECT_EQ(stats.maxDrawCalls(), 6);
    EXPECT_EQ(stats.maxTriangles(), 1000);
    EXPECT_NE(stats.summary().find("p99 99.00"), std::string::npos) << stats.summary();
}

// Opaque batches are drawn nearest first by their farthest point, so a hall around the
// camera (centre close by, walls far) comes after the court lying inside it.
TEST(SceneBatch, TheFarthestPointOrdersTheOpaqueBatches) {
    using velmora::engine::Vec3;
    fe::SceneBatch hall, court, nearStriker, farStriker;
    const auto box = [](fe::SceneBatch& b, Vec3 lo, Vec3 hi) {
        b.boundsMin = lo;
        b.boundsMax = hi;
    };
    box(hall, {-15, 0, -20}, {15, 14, 20});
    box(court, {-3, 0, -7}, {3, 0.01f, 7});
    box(nearStriker, {-0.3f, 0, -3}, {0.3f, 1.8f, -2.6f});
    box(farStriker, {-0.3f, 0, 2.6f}, {0.3f, 1.8f, 3});
    const struct {
        Vec3 eye;
        const fe::SceneBatch* first;
        const fe::SceneBatch* second;
    } cases[] = {
        {{0, 6, -14}, &court, &hall},         // the match camera behind the player
        {{0, 6, -14}, &nearStriker, &court},  // a striker on the court before the court
        {{0, 6, -14}, &nearStriker, &farStriker},
        {{0, 6, 14}, &farStriker, &nearStriker},  // seen from the other end
        {{0, 30, 0}, &court, &hall},              // from above, outside the hall's roof
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eye.x << "," << c.eye.y << "," << c.eye.z);
        EXPECT_LT(c.first->farthestFrom(c.eye), c.second->farthestFrom(c.eye));
    }
    // The exact measure: the squared distance to the corner farthest from the eye.
    EXPECT_FLOAT_EQ(court.farthestFrom({0, 6, -14}), 3 * 3 + 6 * 6 + 21 * 21);
}

// The light's box holds the whole (height-capped) box whatever way the light comes from,
// with square texels and the longer side at the most texels; a long hall under a slanting
// sun needs far less than a square map.
TEST(ShadowMapFit, HoldsTheBoxInSquareTexelsTurnedToItsSmallestOutline) {
    using velmora::engine::Vec3;
    const Vec3 lo{-8.3f, 1.66f, -16.3f}, hi{8.3f, 12.0f, 16.3f};  // a hall, roof above the cap
    const struct {
        const char* what;
        Vec3 direction;
        float mostTexelShare;  // of a square map's texels
    } cases[] = {
        {"the game's slanting sun", {-0.3f, -1.0f, 0.45f}, 0.6f},
        {"straight down", {0.0f, -1.0f, 0.0f}, 0.6f},
        {"low along the hall", {0.0f, -0.3f, 1.0f}, 1.0f},
        {"low across the hall", {1.0f, -0.2f, 0.1f}, 1.0f},
    };
    constexpr int kMost = 1024;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fe::ShadowMap::Fit f = fe::ShadowMap::fitBox(c.direction, lo, hi, kMost);
        EXPECT_FLOAT_EQ(f.casterTop, lo.y + fe::ShadowMap::kCasterHeight);
        EXPECT_EQ(std::max(f.width, f.height), kMost);
        EXPECT_GE(std::min(f.width, f.height), 1);
        EXPECT_LE(static_cast<float>(f.width) * static_cast<float>(f.height),
                  c.mostTexelShare * kMost * kMost);
        // Every corner of the capped box lands inside the light's clip box, and the box
        // touches each of its sides.
        float minX = 2, maxX = -2, minY = 2, maxY = -2;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? f.casterTop : lo.y,
                              (i & 4) ? hi.z : lo.z};
            const Vec3 p = f.matrix.transformPoint(corner);
            EXPECT_GE(p.z, -1.0001f);
            EXPECT_LE(p.z, 1.0001f);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        EXPECT_NEAR(minX, -1.0f, 1e-4f);
        EXPECT_NEAR(maxX, 1.0f, 1e-4f);
        EXPECT_NEAR(minY, -1.0f, 1e-4f);
        EXPECT_NEAR(maxY, 1.0f, 1e-4f);
        // Square texels: the world length of a texel is the same across the map and up it,
        // to within the part of a texel the sides are rounded up by.
        const auto rowLength = [&](int r) {
            return std::sqrt(f.matrix.at(r, 0) * f.matrix.at(r, 0) +
                             f.matrix.at(r, 1) * f.matrix.at(r, 1) +
                             f.matrix.at(r, 2) * f.matrix.at(r, 2));
        };
        const float texelX = 2.0f / (rowLength(0) * static_cast<float>(f.width));
        const float texelY = 2.0f / (rowLength(1) * static_cast<float>(f.height));
        EXPECT_NEAR(texelX, texelY,
                    std::max(texelX, texelY) / static_cast<float>(std::min(f.width, f.height)));
        // The texel's size and the depth the map spans, as the shadows' reach is told them.
        EXPECT_NEAR(f.texel, std::max(texelX, texelY), 1e-3f * f.texel);
        EXPECT_NEAR(f.depth, 2.0f / rowLength(2), 1e-4f * f.depth);
    }
}

TEST(ProceduralTextures, EveryCountryHasItsOwnFlagAndUniformEveryRun) {
    // Pictures kept as byte strings: GCC 12 at -O3 reports a false -Wstringop-overread in
    // the memcmp of std::vector<std::uint8_t>'s operator<=> (a compiler fault fixed in GCC 13).
    const auto key = [](const std::vector<std::uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    std::set<std::string> flags, uniforms;
    for (int i = 0; i < fe::ProceduralTextures::kDefaultCountries; ++i) {
        const auto f = fe::ProceduralTextures::flag(i);
        EXPECT_EQ(f.name(), "flag_" + std::to_string(i));
        EXPECT_EQ(f.width(), fe::ProceduralTextures::kFlagWidth);
        EXPECT_EQ(f.bytes(),
                  fe::ProceduralTextures::flag(i).bytes());  // the same picture every time
        flags.insert(key(f.bytes()));
        uniforms.insert(key(fe::ProceduralTextures::uniform(i).bytes()));
        // Opaque pictures of more than one colour.
        EXPECT_EQ(f.pixel(0, 0).a, 1.0f);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < f.height(); y += 4)
            for (int x = 0; x < f.width(); x += 4) {
                const auto c = f.pixel(x, y);
                colours.insert(static_cast<std::uint32_t>(c.r * 255) << 16 |
                               static_cast<std::uint32_t>(c.g * 255) << 8 |
                               static_cast<std::uint32_t>(c.b * 255));
            }
        EXPECT_GE(colours.size(), 2u) << i;
    }
    EXPECT_EQ(flags.size(), static_cast<std::size_t>(fe::ProceduralTextures::kDefaultCountries));
    EXPECT_EQ(uniforms.size(), static_cast<std::size_t>(fe::ProceduralTextures::kDefaultCountries));
}

TEST(ProceduralTextures, FillOnlyTheNamesTheGameLeftFree) {
    velmora::engine::TextureRegistry registry;
    auto own = registry.createTexture("flag_2", 4, 4, velmora::engine::Color::white());
    EXPECT_EQ(fe::ProceduralTextures::addCountryTextures(registry, 3), 5);
    EXPECT_EQ(registry.texture("flag_2"), own);
    ASSERT_NE(registry.sprite("flag_0"), nullptr);
    EXPECT_EQ(registry.sprite("flag_0")->texture(), registry.texture("flag_0"));
    EXPECT_NE(registry.texture("uniform_2"), nullptr);
    EXPECT_EQ(fe::ProceduralTextures::addCountryTextures(registry, 3), 0);
}

TEST(ProceduralTextures, PaintedOnlyWhenFirstReadAndThenAsIfAtOnce) {
    // The country pictures are made at start but hold no pixels until drawn: a match draws
    // two uniforms of the 48.
    velmora::engine::TextureRegistry registry;
    fe::ProceduralTextures::addCountryTextures(registry);
    for (int i = 0; i < fe::ProceduralTextures::kDefaultCountries; ++i)
        for (const std::string& name :
             {fe::ProceduralTextures::flagName(i), fe::ProceduralTextures::uniformName(i)})
            EXPECT_FALSE(registry.texture(name)->pixelsMade()) << name;
    // The first read paints that one picture, and only it.
    const auto uniform = registry.texture(fe::ProceduralTextures::uniformName(10));
    const velmora::engine::Color chest = uniform->pixel(64, 84);
    EXPECT_EQ(chest.a, 1.0f);
    EXPECT_TRUE(uniform->pixelsMade());
    EXPECT_FALSE(registry.texture(fe::ProceduralTextures::uniformName(11))->pixelsMade());
    EXPECT_FALSE(registry.texture(fe::ProceduralTextures::flagName(10))->pixelsMade());
    // Painted then or painted at once, the picture is the same: a copy made and read before
    // the registry's is drawn matches byte for byte.
    EXPECT_EQ(uniform->bytes(), fe::ProceduralTextures::uniform(10).bytes());
    EXPECT_EQ(registry.texture(fe::ProceduralTextures::flagName(3))->bytes(),
              fe::ProceduralTextures::flag(3).bytes());
}

TEST(UploadedPictures, AreSentWithoutPaintingTheGamesOwnCopy) {
    // A picture waiting to be painted goes to the GPU painted in a copy: the game's texture
    // keeps no pixels, and the copy is what painting it would have made.
    using velmora::engine::Color;
    using velmora::engine::Texture;
    const auto painter = [](Texture& t) {
        t.fillRect(0, 0, 4, 2, Color::red());
        t.setPixel(3, 3, Color::white());
    };
    auto waiting = std::make_shared<Texture>("waiting", 4, 4, Color{0, 0, 1, 1});
    waiting->paintLater(painter);
    Texture painted("painted", 4, 4, Color{0, 0, 1, 1});
    painter(painted);
    EXPECT_EQ(fe::TextureCache::revisionOf(*waiting), 0u);
    for (int levels : {0, 1, 2}) {
        SCOPED_TRACE(levels);
        EXPECT_EQ(fe::TextureCache::forUpload(*waiting, levels).bytes(),
                  painted.downsampled(levels).bytes());
        EXPECT_FALSE(waiting->pixelsMade());
    }
    // The interface atlas copies it without painting it either, once.
    fe::UiAtlas atlas;
    const auto area = atlas.place(waiting);
    ASSERT_TRUE(area.has_value());
    EXPECT_FALSE(waiting->pixelsMade());
    EXPECT_EQ(atlas.place(waiting), area);
    EXPECT_FALSE(waiting->pixelsMade());
    // Once the game paints over it, its revision counts: the copies are sent again.
    waiting->setPixel(0, 0, Color::white());
    EXPECT_TRUE(waiting->pixelsMade());
    EXPECT_GT(fe::TextureCache::revisionOf(*waiting), 0u);
    EXPECT_EQ(fe::TextureCache::revisionOf(*waiting), waiting->revision());
    EXPECT_EQ(fe::TextureCache::forUpload(*waiting, 0).pixel(0, 0).g, 1.0f);
}

}  // namespace
