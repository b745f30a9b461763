#pragma once
// The scene both physics worlds are timed on: static trigger boxes on a 1 m grid (ten
// along x, then rows along z, then layers up y) and one sphere of 3 cm radius flying at
// 10 m/s along the first row, back and forth, so it passes ten boxes a way whatever the
// total. Boxes are half a metre long along the path: a 0.2 m step can never jump one, so
// a world that samples poses and one that sweeps count the same entries and exits.
#include <cstdint>

namespace velmora::bench {

struct TriggerLayout {
    static constexpr float kStep = 0.02f;     // s
    static constexpr float kSpeed = 10.0f;    // m/s
    static constexpr float kRadius = 0.03f;   // m
    static constexpr float kHalfBox = 0.25f;  // m
    static constexpr float kPitch = 1.0f;     // m between box centres
    static constexpr int kPerRow = 10;
    static constexpr int kRowsPerLayer = 15;
    static constexpr float kTurnLow = -1.0f;  // the sphere turns back past these x
    static constexpr float kTurnHigh = 10.0f;

    // Centre of box `i` (0-based).
    static void boxCentre(int i, float& x, float& y, float& z) {
        x = kPitch * static_cast<float>(i % kPerRow);
        z = kPitch * static_cast<float>((i / kPerRow) % kRowsPerLayer);
        y = kPitch * static_cast<float>(i / (kPerRow * kRowsPerLayer));
    }
};

// Trigger entries and exits a world has reported so far.
struct TriggerCounts {
    std::uint64_t entries = 0;
    std::uint64_t exits = 0;
    bool operator==(const TriggerCounts&) const = default;
};

}  // namespace velmora::bench
