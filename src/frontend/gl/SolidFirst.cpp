/*
 * Sorts quad indices into those that can be drawn ahead and those that keep their place, both in
 * rising order. A quad goes ahead only if it is plain, its pieces add up to kMinArea, and none of
 * them overlaps a piece of an earlier quad in `rest`.
 */
#include "frontend/gl/SolidFirst.h"

#include <algorithm>

namespace velmora::frontend {

void SolidFirst::split(const CoverCulling& culling, const std::vector<bool>& plain,
                       std::vector<std::size_t>& first, std::vector<std::size_t>& rest) {
    first.clear();
    rest.clear();
    // What the quads kept in order have shown so far: a quad drawn first would go under it.
    std::vector<CoverCulling::Box> shownBefore;
    for (std::size_t i = 0; i < culling.size(); ++i) {
        const auto pieces = culling.pieces(i);
        // A quad with no pieces left goes into neither list.
        if (pieces.empty()) continue;
        // An index past the end of `plain` counts as not plain.
        bool moves = i < plain.size() && plain[i];
        if (moves) {
            float area = 0.0f;
            for (const CoverCulling::Piece& p : pieces) area += p.box.area();
            moves = area >= kMinArea;
        }
        for (const CoverCulling::Piece& p : pieces) {
            if (!moves) break;
            moves = std::none_of(
                shownBefore.begin(), shownBefore.end(),
                [&](const CoverCulling::Box& b) { return CoverCulling::overlaps(p.box, b); });
        }
        if (moves) {
            first.push_back(i);
            continue;
        }
        rest.push_back(i);
        for (const CoverCulling::Piece& p : pieces) shownBefore.push_back(p.box);
    }
}

}  // namespace velmora::frontend
