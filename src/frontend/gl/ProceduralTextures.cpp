#include "frontend/gl/ProceduralTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/TextureRegistry.h"

namespace velmora::frontend {

using engine::Color;

namespace {

constexpr std::array<Color, 10> kPalette{{
    {0.80f, 0.09f, 0.14f, 1.0f},  // red
    {0.98f, 0.98f, 0.98f, 1.0f},  // white
    {0.05f, 0.22f, 0.55f, 1.0f},  // blue
    {0.99f, 0.80f, 0.10f, 1.0f},  // yellow
    {0.00f, 0.52f, 0.30f, 1.0f},  // green
    {0.08f, 0.08f, 0.08f, 1.0f},  // black
    {0.95f, 0.48f, 0.08f, 1.0f},  // orange
    {0.35f, 0.68f, 0.92f, 1.0f},  // sky blue
    {0.50f, 0.10f, 0.20f, 1.0f},  // maroon
    {0.42f, 0.20f, 0.60f, 1.0f},  // purple
}};

struct Colours {
    Color a, b, c;
};

// Three different colours for index i: i walks the palette by steps that never meet.
Colours coloursOf(int index) {
    const auto n = static_cast<int>(kPalette.size());
    const int i = index < 0 ? -index : index;
    const int a = (i * 3) % n;
    int b = (a + 1 + (i / n) % (n - 1)) % n;
    int c = (a + 3 + (i * 7) % (n - 2)) % n;
    if (c == b) c = (c + 1) % n;
    if (c == a) c = (c + 2) % n;
    if (c == b) c = (c + 1) % n;
    return {kPalette[static_cast<std::size_t>(a)], kPalette[static_cast<std::size_t>(b)],
            kPalette[static_cast<std::size_t>(c)]};
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Paints every pixel from a function of its centre in 0..1 coordinates (v up), straight
// into the texture's bytes: a design has three colours, so a pixel is mostly a copy of the
// last one's bytes (a country list shows tens of thousands of these at once).
template <class F>
void paint(engine::Texture& t, F colourAt) {
    std::vector<std::uint8_t>& bytes = t.mutableBytes();
    Color last{-1.0f, -1.0f, -1.0f, -1.0f};
    std::array<std::uint8_t, 4> px{};
    std::size_t at = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x, at += 4) {
            const Color c =
                colourAt((static_cast<float>(x) + 0.5f) / static_cast<float>(t.width()),
                         (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height()));
            if (c.r != last.r || c.g != last.g || c.b != last.b || c.a != last.a) {
                px = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
                last = c;
            }
            std::copy(px.begin(), px.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        }
}

// The designs of flag and uniform `index`, painted into `t`.
void paintFlag(engine::Texture& t, int index) {
    const Colours k = coloursOf(index);
    const float aspect = static_cast<float>(t.width()) / static_cast<float>(t.height());
    switch ((index < 0 ? -index : index) % 8) {
        case 0:  // three horizontal bands
            paint(t, [&](float, float v) { return v > 0.667f ? k.a : v > 0.333f ? k.b : k.c; });
            break;
        case 1:  // three vertical bands
            paint(t, [&](float u, float) { return u < 0.333f ? k.a : u < 0.667f ? k.b : k.c; });
            break;
        case 2:  // an off-centre cross with a border
            paint(t, [&](float u, float v) {
                const float du = std::abs(u - 0.36f), dv = std::abs(v - 0.5f);
                if (du < 0.06f || dv < 0.09f) return k.c;
                if (du < 0.1f || dv < 0.15f) return k.b;
                return k.a;
            });
            break;
        case 3:  // a disc on a plain field
            paint(t, [&](float u, float v) {
                const float du = (u - 0.5f) * aspect, dv = v - 0.5f;
                return du * du + dv * dv < 0.09f ? k.b : k.a;
            });
            break;
        case 4:  // two bands with a canton
            paint(t, [&](float u, float v) {
                if (u < 0.4f && v > 0.5f) return k.c;
                return v > 0.5f ? k.a : k.b;
            });
            break;
        case 5:  // split along the diagonal, with a band on it
            paint(t, [&](float u, float v) {
                const float d = v - (1.0f - u);
                if (std::abs(d) < 0.08f) return k.c;
                return d > 0.0f ? k.a : k.b;
            });
            break;
        case 6:  // a centred cross
            paint(t, [&](float u, float v) {
                return std::abs(u - 0.5f) < 0.08f || std::abs(v - 0.5f) < 0.12f ? k.b : k.a;
            });
            break;
        default:  // five stripes and a disc in the corner
            paint(t, [&](float u, float v) {
                const float du = (u - 0.22f) * aspect, dv = v - 0.72f;
                if (du * du + dv * dv < 0.025f) return k.c;
                return static_cast<int>(v * 5.0f) % 2 == 0 ? k.a : k.b;
            });
            break;
    }
}

void paintUniform(engine::Texture& t, int index) {
    const Colours k = coloursOf(index);
    const int design = ((index < 0 ? -index : index) / 8) % 4;
    paint(t, [&](float u, float v) {
        // An emblem on the chest, left of the middle of the front (u = 0.5).
        const float eu = (u - 0.56f) * 4.0f, ev = (v - 0.66f);
        if (eu * eu + ev * ev * 16.0f < 0.012f * 16.0f) return k.c;
        switch (design) {
            case 0:
                return v > 0.52f && v < 0.64f ? k.b : k.a;  // a chest band
            case 1:
                return static_cast<int>(u * 16.0f) % 2 == 0 ? k.a : k.b;  // vertical stripes
            case 2:
                return std::abs(std::fmod(u * 2.0f + v, 1.0f) - 0.5f) < 0.12f ? k.b
                                                                              : k.a;  // sashes
            default:
                return v > 0.78f ? k.b : k.a;  // a yoke over the shoulders
        }
    });
}

}  // namespace

std::string ProceduralTextures::flagName(int index) { return "flag_" + std::to_string(index); }
std::string ProceduralTextures::uniformName(int index) {
    return "uniform_" + std::to_string(index);
}

engine::Texture ProceduralTextures::flag(int index) {
    engine::Texture t(flagName(index), kFlagWidth, kFlagHeight);
    t.paintLater([index](engine::Texture& self) { paintFlag(self, index); });
    return t;
}

engine::Texture ProceduralTextures::uniform(int index) {
    engine::Texture t(uniformName(index), kUniformSize, kUniformSize);
    t.paintLater([index](engine::Texture& self) { paintUniform(self, index); });
    return t;
}

int ProceduralTextures::addCountryTextures(engine::TextureRegistry& registry, int count) {
    int added = 0;
    for (int i = 0; i < count; ++i) {
        if (!registry.texture(flagName(i))) {
            auto tex = registry.addTexture(std::make_shared<engine::Texture>(flag(i)));
            if (!registry.sprite(flagName(i))) registry.addSprite(flagName(i), tex);
            ++added;
        }
        if (!registry.texture(uniformName(i))) {
            registry.addTexture(std::make_shared<engine::Texture>(uniform(i)));
            ++added;
        }
    }
    return added;
}

}  // namespace velmora::frontend
