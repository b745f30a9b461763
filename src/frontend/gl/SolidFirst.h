#pragma once
// Which of the interface's quads can be drawn before all the others as their colour alone:
// a software GL pays for each texel it reads and each pixel it blends, and a menu's card,
// its panels and buttons are mostly quads of one opaque colour. Such a quad may move to
// the front of the draw order when nothing drawn before it still shows where it lies (what
// it hides, CoverCulling has cut away); moved quads keep their order among themselves and
// the rest keep theirs, drawn after them, so every pixel ends up as it was.
#include <cstddef>
#include <vector>

#include "frontend/gl/CoverCulling.h"

namespace velmora::frontend {

class SolidFirst {
public:
    // Quads showing less than this many pixels stay where they are: checking them costs
    // more than their pixels save.
    static constexpr float kMinArea = 256.0f;

    // `plain[i]`: quad i of the resolved `culling` is one opaque colour throughout. Fills
    // `first` with the quads to draw first and `rest` with the others (quads that show
    // nothing in neither), each in draw order.
    static void split(const CoverCulling& culling, const std::vector<bool>& plain,
                      std::vector<std::size_t>& first, std::vector<std::size_t>& rest);
};

}  // namespace velmora::frontend
