#pragma once
// A colour ramp over 0..1, made of colour keys and alpha keys kept apart (as artists set
// them): the shuttle's trail takes the colour of whoever hit last from one of these.
// Between two keys the value blends linearly; before the first key and after the last
// the nearest key holds. A gradient with no colour keys is white, one with no alpha keys
// is opaque.
#include <vector>

#include "platform/Math.h"

namespace velmora::engine {

struct GradientColorKey {
    Color color = Color::white();  // alpha ignored
    float time = 0.0f;             // 0..1
    constexpr bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0..1
    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    Gradient() = default;
    // Keys may come in any order; they are kept sorted by time (stable for equal times).
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // One colour (and its alpha) over the whole range.
    static Gradient solid(Color c);
    // From `from` at 0 to `to` at 1, alpha included.
    static Gradient between(Color from, Color to);

    void setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    // Colour at `t` (clamped to 0..1; NaN reads as 0).
    Color evaluate(float t) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace velmora::engine
