// Stroke pictures: the fill on the strokes, the outline ringing them, clear beyond, soft
// edges; and arrows whose tip, tail and head lie where their direction says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/StrokePicture.h"
#include "platform/render/Texture.h"

namespace velmora::engine {
namespace {

constexpr Color kFill{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kOutline{0.1f, 0.1f, 0.1f, 1.0f};

bool near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f &&
           std::abs(a.b - b.b) < 0.01f && std::abs(a.a - b.a) < 0.01f;
}

TEST(RenderStrokePicture, FillOnTheStrokeOutlineAroundItClearBeyond) {
    const struct { float outlineWidth; } cases[] = {{0.0f}, {3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outlineWidth);
        // A horizontal stroke along y = 20.5, 6 pixels thick on each side.
        Texture t("stroke", 64, 41, Color::red());
        paintStrokes(t, {{{10.5f, 20.5f}, {50.5f, 20.5f}, 6.0f}},
                     {kFill, kOutline, c.outlineWidth});
        EXPECT_TRUE(near(t.pixel(30, 20), kFill));
        EXPECT_TRUE(near(t.pixel(10, 20), kFill));  // the round end
        // Centre 8 pixels off the segment: the outline when there is one, else clear.
        EXPECT_TRUE(near(t.pixel(30, 28), c.outlineWidth > 0.0f ? kOutline : Color::clear()));
        EXPECT_TRUE(near(t.pixel(30, 38), Color::clear()));
        EXPECT_TRUE(near(t.pixel(62, 20), Color::clear()));
        // The outer edge is anti-aliased: coverage falls off over about a pixel.
        const float edge = 6.0f + c.outlineWidth;
        const Color soft = t.pixel(30, 20 + static_cast<int>(edge));
        EXPECT_GT(soft.a, 0.2f);
        EXPECT_LT(soft.a, 0.8f);
    }
}

TEST(RenderStrokePicture, ArrowsPointTheirWay) {
    const struct {
        const char* name;
        Vec2 direction;
    } cases[] = {{"up", {0, 1}}, {"up-right", {1, 1}}, {"up-left", {-1, 1}}, {"left", {-1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 centre{48, 48};
        const auto strokes = arrowStrokes(centre, c.direction, 60.0f, 20.0f, 4.0f);
        ASSERT_EQ(strokes.size(), 3u);
        const Vec2 d = c.direction.normalized();
        const Vec2 tip = centre + d * 30.0f;
        EXPECT_NEAR((strokes[0].to - tip).length(), 0.0f, 1e-4f);
        EXPECT_NEAR((strokes[0].from - (centre - d * 30.0f)).length(), 0.0f, 1e-4f);
        for (int k : {1, 2}) {
            // Each head stroke runs from the tip back, off to one side of the shaft.
            EXPECT_NEAR((strokes[k].from - tip).length(), 0.0f, 1e-4f);
            const Vec2 back = strokes[k].to - tip;
            EXPECT_NEAR(back.length(), 20.0f, 1e-3f);
            EXPECT_LT(back.x * d.x + back.y * d.y, -10.0f);
        }
        const Vec2 side1 = strokes[1].to - tip, side2 = strokes[2].to - tip;
        const float cross1 = d.x * side1.y - d.y * side1.x;
        const float cross2 = d.x * side2.y - d.y * side2.x;
        EXPECT_LT(cross1 * cross2, 0.0f);  // one on each side

        Texture t("arrow", 96, 96);
        paintStrokes(t, strokes, {kFill, kOutline, 2.0f});
        EXPECT_TRUE(near(t.pixel(48, 48), kFill));  // on the shaft
        const Vec2 ahead = tip + d * 12.0f;         // beyond the tip and its outline
        EXPECT_FLOAT_EQ(t.pixel(static_cast<int>(ahead.x), static_cast<int>(ahead.y)).a, 0.0f);
    }
}

}  // namespace
}  // namespace velmora::engine
