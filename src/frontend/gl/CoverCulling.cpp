#include "frontend/gl/CoverCulling.h"

#include <algorithm>

namespace velmora::frontend {

void CoverCulling::clear() {
    quads_.clear();
    pieces_.clear();
    ranges_.clear();
    allCovers_.clear();
}

std::size_t CoverCulling::add(Box box, engine::UvRect uv, Box solid) {
    // Only the part of the solid area inside the quad itself counts.
    solid = {std::max(solid.x0, box.x0), std::max(solid.y0, box.y0), std::min(solid.x1, box.x1),
             std::min(solid.y1, box.y1)};
    quads_.push_back({{box, uv}, solid});
    if (!solid.empty()) keepLargest(allCovers_, solid);
    return quads_.size() - 1;
}

void CoverCulling::keepLargest(std::vector<Box>& covers, Box b) {
    if (covers.size() < kMaxCovers) {
        covers.push_back(b);
        return;
    }
    const auto smallest =
        std::min_element(covers.begin(), covers.end(),
                         [](const Box& a, const Box& c) { return a.area() < c.area(); });
    if (smallest->area() < b.area()) *smallest = b;
}

CoverCulling::Piece CoverCulling::cut(const Piece& whole, Box piece) {
    const Box& b = whole.box;
    const float w = b.x1 - b.x0, h = b.y1 - b.y0;
    const auto u = [&](float x) {
        return whole.uv.u0 + (whole.uv.u1 - whole.uv.u0) * (x - b.x0) / w;
    };
    const auto v = [&](float y) {
        return whole.uv.v0 + (whole.uv.v1 - whole.uv.v0) * (y - b.y0) / h;
    };
    // The edges the piece shares with the whole keep their coordinates exactly.
    return {
        piece,
        {piece.x0 == b.x0 ? whole.uv.u0 : u(piece.x0), piece.y0 == b.y0 ? whole.uv.v0 : v(piece.y0),
         piece.x1 == b.x1 ? whole.uv.u1 : u(piece.x1),
         piece.y1 == b.y1 ? whole.uv.v1 : v(piece.y1)}};
}

bool CoverCulling::subtract(const Piece& p, const Box& cover, std::vector<Piece>& out) {
    const Box& b = p.box;
    if (!overlaps(b, cover)) return false;
    // Below and above the cover across the whole width, then left and right of it
    // between them.
    const float midY0 = std::max(b.y0, cover.y0), midY1 = std::min(b.y1, cover.y1);
    if (cover.y0 > b.y0) out.push_back(cut(p, {b.x0, b.y0, b.x1, cover.y0}));
    if (cover.y1 < b.y1) out.push_back(cut(p, {b.x0, cover.y1, b.x1, b.y1}));
    if (cover.x0 > b.x0) out.push_back(cut(p, {b.x0, midY0, cover.x0, midY1}));
    if (cover.x1 < b.x1) out.push_back(cut(p, {cover.x1, midY0, b.x1, midY1}));
    return true;
}

void CoverCulling::resolve() {
    pieces_.clear();
    ranges_.assign(quads_.size(), Range{});
    std::vector<Box> above;  // opaque parts of the quads drawn after the one at hand
    for (std::size_t i = quads_.size(); i-- > 0;) {
        const Quad& q = quads_[i];
        work_.assign(1, q.whole);
        for (const Box& cover : above) {
            if (work_.empty()) break;
            next_.clear();
            bool touched = false;
            // A piece wholly under the cover leaves nothing.
            for (const Piece& p : work_) {
                if (subtract(p, cover, next_))
                    touched = true;
                else
                    next_.push_back(p);
            }
            if (!touched) continue;
            if (next_.size() > kMaxPieces) {
                // Too finely cut to be worth it: what is left is drawn whole.
                work_.assign(1, q.whole);
                break;
            }
            work_.swap(next_);
        }
        ranges_[i] = {static_cast<std::uint32_t>(pieces_.size()),
                      static_cast<std::uint32_t>(work_.size())};
        pieces_.insert(pieces_.end(), work_.begin(), work_.end());
        if (!q.solid.empty()) keepLargest(above, q.solid);
    }
}

}  // namespace velmora::frontend
