#pragma once
// Pictures drawn with round-capped strokes, for the interface's small signs (arrows, a
// hand): each stroke is a segment with a radius, the picture is their union filled with
// one colour and ringed by an outline of another, both anti-aliased over one pixel. Painted
// once at start into a texture like the rounded rectangles.
#include <vector>

#include "platform/Math.h"

namespace velmora::engine {

class Texture;

// A segment from `from` to `to` (pixels, origin at the texture's bottom-left corner), drawn
// `radius` pixels thick on each side and round at both ends.
struct Stroke {
    Vec2 from{};
    Vec2 to{};
    float radius = 1.0f;
};

struct StrokeStyle {
    Color fill = Color::white();
    Color outline = Color::black();
    // Pixels of outline around the strokes; 0 draws none.
    float outlineWidth = 0.0f;
};

// Paints the whole of `texture`: the strokes in `style`, clear elsewhere.
void paintStrokes(Texture& texture, const std::vector<Stroke>& strokes, const StrokeStyle& style);

// Strokes of an arrow pointing along `direction` (normalised here), centred on `centre`:
// a shaft `length` pixels long from tail to tip and a two-stroke head of `headLength`
// pixels, all `radius` pixels thick.
std::vector<Stroke> arrowStrokes(Vec2 centre, Vec2 direction, float length, float headLength,
                                 float radius);

}  // namespace velmora::engine
