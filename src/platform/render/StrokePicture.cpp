// Painting strokes by the distance of each pixel's centre from the nearest segment.
#include "platform/render/StrokePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/render/Texture.h"

namespace velmora::engine {

namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Distance from `p` to the segment a-b.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = dot(ab, ab);
    // t is where p projects onto the segment; holding it to 0..1 measures points past an end from
    // that end, which makes the caps round. A segment of zero length takes t = 0 and paints as a
    // dot, without a division by zero.
    const float t = len2 > 0.0f ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Vec2 rotated(Vec2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void paintStrokes(Texture& texture, const std::vector<Stroke>& strokes, const StrokeStyle& style) {
    const int w = texture.width();
    const int h = texture.height();
    const float ring = std::max(0.0f, style.outlineWidth);
    // This call makes the pixels and raises the revision once for the whole painting; the writes
    // through the reference do not raise it again.
    std::vector<std::uint8_t>& bytes = texture.mutableBytes();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Signed distance from the union's edge: negative inside.
            float d = std::numeric_limits<float>::max();
            // Without strokes d stays at the largest float, so both coverages below are 0 and the
            // texture is painted clear.
            for (const Stroke& s : strokes)
                d = std::min(d, segmentDistance(p, s.from, s.to) - s.radius);
            // Coverage falls from 1 half a pixel inside the edge to 0 half a pixel outside: d =
            // -0.25 gives 0.75.
            const float fillA = std::clamp(0.5f - d, 0.0f, 1.0f) * style.fill.a;
            // The ring's coverage includes the inside of the strokes, so no gap shows under the
            // fill's soft edge.
            const float ringA =
                ring > 0.0f ? std::clamp(0.5f - (d - ring), 0.0f, 1.0f) * style.outline.a : 0.0f;
            // The fill over its outline.
            const float a = fillA + ringA * (1.0f - fillA);
            Color c = Color::clear();
            if (a > 0.0f) {
                // The weights are divided by the total alpha because the stored colour is not
                // premultiplied. With opaque colours, fillA 0.25 and ringA 1 give a = 1 and a
                // colour one quarter fill, three quarters outline.
                const float f = fillA / a;
                const float o = ringA * (1.0f - fillA) / a;
                c = {style.fill.r * f + style.outline.r * o, style.fill.g * f + style.outline.g * o,
                     style.fill.b * f + style.outline.b * o, a};
            }
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            bytes[at] = toByte(c.r);
            bytes[at + 1] = toByte(c.g);
            bytes[at + 2] = toByte(c.b);
            bytes[at + 3] = toByte(c.a);
        }
    }
}

std::vector<Stroke> arrowStrokes(Vec2 centre, Vec2 direction, float length, float headLength,
                                 float radius) {
    const Vec2 d = direction.normalized();
    const Vec2 tip = centre + d * (0.5f * length);
    const Vec2 tail = centre - d * (0.5f * length);
    // The head's two strokes run back from the tip, 40 degrees either side of the shaft.
    const Vec2 back = d * -headLength;
    // All three strokes share the tip and the radius, so their round caps join there. Centre (10,
    // 10), direction (1, 0) and length 8 put the tail at (6, 10) and the tip at (14, 10).
    return {{tail, tip, radius},
            {tip, tip + rotated(back, 40.0f), radius},
            {tip, tip + rotated(back, -40.0f), radius}};
}

}  // namespace velmora::engine
