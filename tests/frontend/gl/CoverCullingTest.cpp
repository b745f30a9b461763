// What the interface leaves out under its own opaque pictures: every point keeps the
// picture it had, and only what a later opaque part covers is dropped.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "frontend/gl/CoverCulling.h"

namespace {

using velmora::engine::UvRect;
using Culling = velmora::frontend::CoverCulling;
using Box = Culling::Box;

bool inside(const Box& b, float x, float y) { return x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1; }

// The texture coordinates a quad has at (x, y).
std::pair<float, float> uvAt(const Box& b, const UvRect& uv, float x, float y) {
    return {uv.u0 + (uv.u1 - uv.u0) * (x - b.x0) / (b.x1 - b.x0),
            uv.v0 + (uv.v1 - uv.v0) * (y - b.y0) / (b.y1 - b.y0)};
}

float shownArea(const Culling& c, std::size_t i) {
    float a = 0.0f;
    for (const Culling::Piece& p : c.pieces(i)) a += p.box.area();
    return a;
}

TEST(CoverCulling, ACardCutsWhatLiesUnderItToTheFrameAroundIt) {
    Culling c;
    const UvRect uv{0.0f, 0.0f, 1.0f, 1.0f};
    c.add({0, 0, 100, 100}, uv, {});                // the dim over the whole window
    c.add({10, 10, 90, 90}, uv, {});                // the card's shadow, see-through
    c.add({20, 20, 80, 80}, uv, {22, 22, 78, 78});  // the card, opaque inside its corners
    c.add({30, 30, 40, 40}, uv, {});                // a glyph on the card
    c.resolve();
    EXPECT_EQ(c.pieces(0).size(), 4u);
    EXPECT_FLOAT_EQ(shownArea(c, 0), 100.0f * 100.0f - 56.0f * 56.0f);
    EXPECT_FLOAT_EQ(shownArea(c, 1), 80.0f * 80.0f - 56.0f * 56.0f);
    ASSERT_EQ(c.pieces(2).size(), 1u);  // nothing lies over the card but the glyph
    EXPECT_FLOAT_EQ(c.pieces(2)[0].box.area(), 60.0f * 60.0f);
    EXPECT_EQ(c.pieces(3).size(), 1u);
    // The strip under the card keeps its part of the texture.
    const Culling::Piece& below = c.pieces(0)[0];
    EXPECT_FLOAT_EQ(below.box.y1, 22.0f);
    EXPECT_FLOAT_EQ(below.uv.v1, 0.22f);
    EXPECT_FLOAT_EQ(below.uv.u0, 0.0f);
    EXPECT_FLOAT_EQ(below.uv.u1, 1.0f);
    ASSERT_EQ(c.covers().size(), 1u);
    EXPECT_FLOAT_EQ(c.covers()[0].x0, 22.0f);
}

TEST(CoverCulling, OnlyLaterOpaquePartsHideAndAWhollyHiddenQuadIsDropped) {
    const UvRect uv{};
    const struct {
        const char* what;
        Box under, over, overSolid;
        float shown;  // area of the first quad still drawn
    } cases[] = {
        {"inside an opaque quad", {10, 10, 20, 20}, {0, 0, 50, 50}, {0, 0, 50, 50}, 0.0f},
        {"under a see-through quad", {10, 10, 20, 20}, {0, 0, 50, 50}, {}, 100.0f},
        {"beside it", {60, 60, 70, 70}, {0, 0, 50, 50}, {0, 0, 50, 50}, 100.0f},
        {"touching its edge", {50, 0, 60, 10}, {0, 0, 50, 50}, {0, 0, 50, 50}, 100.0f},
        {"half under it", {40, 0, 60, 10}, {0, 0, 50, 50}, {0, 0, 50, 50}, 100.0f},
        {"a corner under it", {40, 40, 60, 60}, {0, 0, 50, 50}, {0, 0, 50, 50}, 300.0f},
        // The solid part counts only inside its own quad.
        {"a solid part larger than its quad",
         {10, 10, 20, 20},
         {0, 0, 15, 50},
         {0, 0, 99, 99},
         50.0f},
    };
    for (const auto& k : cases) {
        Culling c;
        c.add(k.under, uv, {});
        c.add(k.over, uv, k.overSolid);
        c.resolve();
        EXPECT_FLOAT_EQ(shownArea(c, 0), k.shown) << k.what;
        EXPECT_FLOAT_EQ(shownArea(c, 1), k.over.area()) << k.what;
    }
    // An opaque quad drawn first hides nothing drawn after it.
    Culling c;
    c.add({0, 0, 50, 50}, uv, {0, 0, 50, 50});
    c.add({10, 10, 20, 20}, uv, {});
    c.resolve();
    EXPECT_FLOAT_EQ(shownArea(c, 1), 100.0f);
}

// Random stacks: at every sample point the pieces of a quad show it exactly where no later
// solid part covers the point, with the texture coordinates the whole quad has there.
TEST(CoverCulling, EveryPointShowsWhatTheWholeQuadsWouldShow) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0.0f, 100.0f);
    for (int round = 0; round < 40; ++round) {
        Culling c;
        struct Quad {
            Box box, solid;
            UvRect uv;
        };
        std::vector<Quad> quads;
        const int count = 2 + round % 30;
        for (int i = 0; i < count; ++i) {
            float x0 = at(random), x1 = at(random), y0 = at(random), y1 = at(random);
            if (x1 < x0) std::swap(x0, x1);
            if (y1 < y0) std::swap(y0, y1);
            const Box box{x0, y0, x1 + 0.5f, y1 + 0.5f};
            const float inset = (i % 3 == 0) ? -1.0f : 4.0f;  // a third see-through
            const Box solid =
                inset < 0.0f ? Box{}
                             : Box{box.x0 + inset, box.y0 + inset, box.x1 - inset, box.y1 - inset};
            const UvRect uv{at(random) / 100.0f, at(random) / 100.0f, at(random) / 100.0f,
                            at(random) / 100.0f};
            quads.push_back({box, solid, uv});
            c.add(box, uv, solid);
        }
        c.resolve();
        for (int s = 0; s < 400; ++s) {
            const float x = at(random), y = at(random);
            for (std::size_t i = 0; i < quads.size(); ++i) {
                bool hidden = false;
                for (std::size_t j = i + 1; j < quads.size(); ++j)
                    hidden = hidden || inside(quads[j].solid, x, y);
                int holders = 0;
                for (const Culling::Piece& p : c.pieces(i)) {
                    if (!inside(p.box, x, y)) continue;
                    ++holders;
                    const auto expected = uvAt(quads[i].box, quads[i].uv, x, y);
                    const auto got = uvAt(p.box, p.uv, x, y);
                    EXPECT_NEAR(got.first, expected.first, 1e-4f);
                    EXPECT_NEAR(got.second, expected.second, 1e-4f);
                }
                if (!inside(quads[i].box, x, y))
                    EXPECT_EQ(holders, 0);
                else if (hidden)
                    EXPECT_LE(holders, 1) << "round " << round << " quad " << i;
                else
                    EXPECT_EQ(holders, 1) << "round " << round << " quad " << i;
            }
        }
    }
}

TEST(CoverCulling, KeepsTheLargestCoversAndDrawsAFinelyCutQuadWhole) {
    Culling c;
    const UvRect uv{};
    c.add({0, 0, 1000, 1000}, uv, {});
    // Opaque squares dotted over it, of growing size: each would cut a hole in it.
    for (int i = 0; i < 9; ++i) {
        const float x = 50.0f + 100.0f * static_cast<float>(i),
                    side = 10.0f + static_cast<float>(i);
        c.add({x, 500, x + side, 500 + side}, uv, {x, 500, x + side, 500 + side});
    }
    c.resolve();
    ASSERT_EQ(c.pieces(0).size(), 1u);
    EXPECT_FLOAT_EQ(c.pieces(0)[0].box.area(), 1000.0f * 1000.0f);
    ASSERT_EQ(c.covers().size(), Culling::kMaxCovers);
    for (const Box& b : c.covers()) EXPECT_GT(b.x1 - b.x0, 10.5f);  // the smallest left out
}

}  // namespace
