/*
 * Keeps two key lists sorted by time and blends each on its own, so alpha can change at other
 * times than colour. Keys come in through setKeys(), whose sorting evaluate() relies on when it
 * searches both lists with the same helper.
 */
#include "platform/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

namespace {

// Value of a key list at t: the bracketing keys blended, the end keys held beyond them.
template <class Key, class Get, class Value>
Value sample(const std::vector<Key>& keys, float t, Get get, Value fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // The first key at or after t closes the bracket. With keys at 0.2 and 0.6, t 0.3 gives f
        // 0.25. Two keys at one time make a hard step: t at that time takes the first, a later t
        // starts from the second.
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        const float span = b.time - a.time;
        const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
        return get(a) + (get(b) - get(a)) * f;
    }
    return get(keys.back());
}

// Colour without alpha, carrying just the operators that sample() needs to blend.
struct Rgb {
    float r = 0.0f, g = 0.0f, b = 0.0f;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys,
                   std::vector<GradientAlphaKey> alphaKeys) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::solid(Color c) { return Gradient({{c, 0.0f}}, {{c.a, 0.0f}}); }

Gradient Gradient::between(Color from, Color to) {
    return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // Stable, because the given order of keys at equal times decides which side of a step each one
    // colours.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float t) const {
    // NaN is tested first because clamp would pass it through into the blend factor.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const Rgb rgb = sample(
        colorKeys_, t,
        [](const GradientColorKey& k) {
            return Rgb{k.color.r, k.color.g, k.color.b};
        },
        Rgb{1.0f, 1.0f, 1.0f});
    const float a = sample(
        alphaKeys_, t, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
    return {rgb.r, rgb.g, rgb.b, a};
}

}  // namespace velmora::engine
