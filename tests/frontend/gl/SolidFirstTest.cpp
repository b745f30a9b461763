// Which interface quads of one colour go first: the picture at every point must stay what
// the quads drawn in their own order (less what CoverCulling cut) would show.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "frontend/gl/CoverCulling.h"
#include "frontend/gl/SolidFirst.h"

namespace {

using velmora::engine::UvRect;
using Culling = velmora::frontend::CoverCulling;
using velmora::frontend::SolidFirst;
using Box = Culling::Box;

struct Split {
    std::vector<std::size_t> first, rest;
};

Split split(const Culling& c, const std::vector<bool>& plain) {
    Split s;
    SolidFirst::split(c, plain, s.first, s.rest);
    return s;
}

bool inside(const Box& b, float x, float y) { return x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1; }

// The quad whose piece is drawn last at (x, y) when the quads are drawn in `order`; -1: none.
int topAt(const Culling& c, const std::vector<std::size_t>& order, float x, float y) {
    int top = -1;
    for (const std::size_t i : order)
        for (const Culling::Piece& p : c.pieces(i))
            if (inside(p.box, x, y)) top = static_cast<int>(i);
    return top;
}

TEST(SolidFirst, MovesAPlainCardAheadOfWhatItHidesButNotOfWhatStillShowsUnderIt) {
    const UvRect uv{};
    const Box window{0, 0, 100, 100}, card{20, 20, 80, 80};
    const struct {
        const char* what;
        Box under, underSolid;
        bool cardPlain;
        std::vector<std::size_t> first;
    } cases[] = {
        // The dim under the card is cut to the frame around it: the card may go first.
        {"a dim it covers", window, {}, true, {1}},
        // An opaque picture under the card is hidden by it entirely: dropped, the card first.
        {"a hidden picture", {30, 30, 40, 40}, {30, 30, 40, 40}, true, {1}},
        // A card that reads its texture stays in its place.
        {"a textured card", window, {}, false, {}},
        // A quad beside the card shares no pixel with it.
        {"a quad beside it", {80, 0, 100, 100}, {}, true, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Culling culling;
        culling.add(c.under, uv, c.underSolid);
        culling.add(card, uv, card);
        culling.add({30, 30, 40, 40}, uv, {});  // a glyph on the card: drawn after it
        culling.resolve();
        const Split s = split(culling, {false, c.cardPlain, false});
        EXPECT_EQ(s.first, c.first);
        // Everything else keeps its order after the card.
        EXPECT_EQ(s.rest.back(), 2u);
    }
}

TEST(SolidFirst, KeepsAPlainQuadInPlaceOverWhatCoverCullingLeftWhole) {
    // Cut into too many pieces by the small covers over it, the dim is kept whole, under
    // the card too: the card must stay after it.
    Culling c;
    const UvRect uv{};
    c.add({0, 0, 100, 100}, uv, {});
    std::vector<bool> plain{false};
    for (int i = 0; i < 8; ++i) {
        const float x = 5.0f + 12.0f * static_cast<float>(i);
        c.add({x, 5, x + 6, 11}, uv, {x, 5, x + 6, 11});
        plain.push_back(false);
    }
    c.add({20, 20, 80, 80}, uv, {20, 20, 80, 80});
    plain.push_back(true);
    c.resolve();
    ASSERT_EQ(c.pieces(0).size(), 1u);  // drawn whole
    const Split s = split(c, plain);
    EXPECT_TRUE(s.first.empty());
    // Small plain quads are not worth the check.
    Culling small;
    small.add({0, 0, 10, 10}, uv, {0, 0, 10, 10});
    small.resolve();
    EXPECT_TRUE(split(small, {true}).first.empty());
}

TEST(SolidFirst, EveryPointShowsTheQuadItShowedInDrawOrder) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(0.0f, 100.0f);
    std::bernoulli_distribution coin(0.5);
    int moved = 0;
    for (int round = 0; round < 60; ++round) {
        Culling c;
        std::vector<bool> plain;
        const int count = 2 + round % 25;
        for (int i = 0; i < count; ++i) {
            float x0 = at(random), x1 = at(random), y0 = at(random), y1 = at(random);
            if (x1 < x0) std::swap(x0, x1);
            if (y1 < y0) std::swap(y0, y1);
            const Box box{x0, y0, x1 + 16.0f, y1 + 16.0f};
            const bool opaque = coin(random);
            // A plain quad is opaque all over; a rounded picture opaque inside its corners.
            const bool isPlain = opaque && coin(random);
            const Box solid = !opaque   ? Box{}
                              : isPlain ? box
                                        : Box{box.x0 + 3, box.y0 + 3, box.x1 - 3, box.y1 - 3};
            c.add(box, {}, solid);
            plain.push_back(isPlain);
        }
        c.resolve();
        std::vector<std::size_t> inOrder(c.size());
        for (std::size_t i = 0; i < inOrder.size(); ++i) inOrder[i] = i;
        const Split s = split(c, plain);
        moved += static_cast<int>(s.first.size());
        std::vector<std::size_t> reordered = s.first;
        reordered.insert(reordered.end(), s.rest.begin(), s.rest.end());
        for (const std::size_t i : s.first) EXPECT_TRUE(plain[i]);
        for (int p = 0; p < 500; ++p) {
            const float x = at(random), y = at(random);
            EXPECT_EQ(topAt(c, reordered, x, y), topAt(c, inOrder, x, y))
                << "round " << round << " at " << x << ", " << y;
        }
    }
    EXPECT_GT(moved, 20);  // the property is tested on stacks where quads do move
}

}  // namespace
