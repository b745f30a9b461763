#pragma once
// Leaves out what the interface hides under its own opaque pictures. A menu's card over a
// dimmed court is three full-window layers (the dim, the card's shadow, the card), and a
// software GL pays for every texel it reads and blends: the dim and the shadow are cut to
// the parts of them that still show around the card, and the 3D scene skips shading the
// pixels under it (see SceneRenderer::setCovered).
//
// Quads are axis-aligned rectangles in window pixels with texture coordinates linear in
// x and y, so a piece of one has the same pixels as that part of the whole.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/UiRect.h"

namespace velmora::frontend {

class CoverCulling {
public:
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return !(x1 > x0 && y1 > y0); }
        float area() const { return empty() ? 0.0f : (x1 - x0) * (y1 - y0); }
    };
    struct Piece {
        Box box;
        engine::UvRect uv;
    };

    // At most this many covers are kept: the largest (a few cards and panels do the work).
    static constexpr std::size_t kMaxCovers = 8;
    // A quad cut into more pieces than this is kept whole.
    static constexpr std::size_t kMaxPieces = 12;

    void clear();
    // Adds a quad in draw order; `solid` is the part of it every pixel of which is fully
    // opaque (empty: none). Returns its index.
    std::size_t add(Box box, engine::UvRect uv, Box solid);
    // Works out what shows of each quad; call once after the last add.
    void resolve();
    // What shows of quad `i`, in pieces (none: all hidden).
    std::span<const Piece> pieces(std::size_t i) const {
        return {pieces_.data() + ranges_[i].first, ranges_[i].count};
    }
    std::size_t size() const { return quads_.size(); }
    // The largest opaque parts of the whole interface, whatever their order: nothing drawn
    // before the interface shows there.
    const std::vector<Box>& covers() const { return allCovers_; }

    // Whether the two share any area (touching edges do not).
    static bool overlaps(const Box& a, const Box& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    }
    // `piece` of `whole` with the texture coordinates that part of it has.
    static Piece cut(const Piece& whole, Box piece);
    // What is left of `p` outside `cover`, in at most four pieces appended to `out`;
    // false when `cover` does not touch it (nothing appended).
    static bool subtract(const Piece& p, const Box& cover, std::vector<Piece>& out);

private:
    static void keepLargest(std::vector<Box>& covers, Box b);

    struct Quad {
        Piece whole;
        Box solid;
    };
    struct Range {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    std::vector<Quad> quads_;
    std::vector<Piece> pieces_;  // every quad's shown pieces, last quad's first
    std::vector<Range> ranges_;
    std::vector<Piece> work_, next_;
    std::vector<Box> allCovers_;
};

}  // namespace velmora::frontend
