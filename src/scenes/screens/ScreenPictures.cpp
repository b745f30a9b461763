// The screens' own pictures, painted pixel by pixel from a function of the pixel's centre.
#include "scenes/screens/ScreenPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureRegistry.h"

namespace velmora::screens {

namespace {

using engine::Color;
// The colour of the pixel at (u, v), both 0..1 with v up.
using Painter = std::function<Color(float u, float v)>;

// Paints `name` once (`width` x `height` pixels) and gives its name; only the name when
// the engine draws nothing. The pixels are painted when first drawn, so set-up (and a run
// that never draws) does not wait for them.
std::string painted(const engine::Scene& scene, const std::string& name, int width, int height,
                    Painter paint) {
    engine::RenderModule* render = engine::renderOf(scene.engine());
    if (!render || render->textures().sprite(name)) return name;
    auto texture = render->textures().createTexture(name, width, height);
    texture->paintLater([paint = std::move(paint)](engine::Texture& t) {
        const int w = t.width();
        const int h = t.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                t.setPixel(x, y,
                           paint((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                 (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
    });
    render->textures().addSprite(name, texture);
    return name;
}

constexpr Color kWhite = Color::white();

// A top-to-bottom blend of two colours.
Color gradient(Color top, Color bottom, float v) { return engine::lerp(bottom, top, v); }

// The five posters, in the order of the advertisement's games; each shows a different
// game: a court from above, a ball, a racing track, a gem and a target.
Color poster(int k, float u, float v) {
    const float du = (u - 0.5f) * 1.5f;  // the posters are 3:2, so circles stay round
    const float dv = v - 0.5f;
    const float r = std::sqrt(du * du + dv * dv);
    switch (k) {
        case 0: {  // a court: white lines on green
            const bool outline = (std::abs(u - 0.5f) > 0.36f && std::abs(u - 0.5f) < 0.39f &&
                                  std::abs(v - 0.5f) < 0.39f) ||
                                 (std::abs(v - 0.5f) > 0.36f && std::abs(v - 0.5f) < 0.39f &&
                                  std::abs(u - 0.5f) < 0.39f);
            const bool net = std::abs(u - 0.5f) < 0.012f && std::abs(v - 0.5f) < 0.39f;
            if (outline || net) return kWhite;
            return gradient({0.2f, 0.62f, 0.3f, 1.0f}, {0.08f, 0.4f, 0.2f, 1.0f}, v);
        }
        case 1:  // a ball with a seam on orange
            if (r < 0.3f)
                return std::abs(r - 0.18f) < 0.02f ? Color{0.85f, 0.2f, 0.1f, 1.0f} : kWhite;
            return gradient({1.0f, 0.62f, 0.15f, 1.0f}, {0.85f, 0.3f, 0.1f, 1.0f}, v);
        case 2: {  // racing stripes on blue
            const float s = std::fmod(u * 3.0f + v * 1.5f, 1.0f);
            if (s > 0.42f && s < 0.58f && v > 0.2f && v < 0.8f) return kWhite;
            return gradient({0.25f, 0.55f, 0.95f, 1.0f}, {0.08f, 0.2f, 0.55f, 1.0f}, v);
        }
        case 3:  // a gem on purple
            if (std::abs(du) + std::abs(dv) < 0.3f)
                return du + dv > 0.0f ? Color{1.0f, 0.85f, 0.3f, 1.0f}
                                      : Color{0.95f, 0.65f, 0.1f, 1.0f};
            return gradient({0.55f, 0.3f, 0.8f, 1.0f}, {0.28f, 0.12f, 0.45f, 1.0f}, v);
        default:  // a target on teal
            if (r < 0.34f)
                return static_cast<int>(r / 0.085f) % 2 == 0 ? kWhite
                                                             : Color{0.9f, 0.2f, 0.25f, 1.0f};
            return gradient({0.15f, 0.7f, 0.7f, 1.0f}, {0.05f, 0.38f, 0.42f, 1.0f}, v);
    }
}

constexpr int kPosters = 5;
constexpr int kPosterWidth = 192;
constexpr int kPosterHeight = 128;

}  // namespace

std::string downArrowSprite(const engine::Scene& scene) {
    return painted(scene, "ui.arrow.down", 32, 20, [](float u, float v) {
        // Full at the top edge, a point at the bottom; edges smoothed over about a pixel.
        const float half = 0.5f * v;
        const float coverage = std::clamp((half - std::abs(u - 0.5f)) * 32.0f + 0.5f, 0.0f, 1.0f);
        return Color{1.0f, 1.0f, 1.0f, coverage};
    });
}

std::vector<std::string> promoPosterSprites(const engine::Scene& scene) {
    std::vector<std::string> names;
    for (int k = 0; k < kPosters; ++k)
        names.push_back(painted(scene, "promo_game_" + std::to_string(k), kPosterWidth,
                                kPosterHeight, [k](float u, float v) { return poster(k, u, v); }));
    return names;
}

}  // namespace velmora::screens
