#pragma once
// Rounded-rectangle pictures for the user interface: a white rectangle with round corners,
// anti-aliased over one pixel, which an image tints with its colour. One picture is painted
// per size and radius and kept in the texture table under a name that says both, so every
// image of that size shows the very same sprite.
#include <string>

namespace velmora::engine {

class Texture;
class TextureRegistry;

// Paints the whole of `texture` as a white rounded rectangle with corners of `radius`
// pixels (alpha is the pixel's coverage; outside the corners it is clear). The radius is
// kept between 1 pixel and half the shorter side.
void paintRoundedRect(Texture& texture, float radius);

// The name of the sprite of a `width` x `height` pixel rounded rectangle with corners of
// `radius` pixels (clamped as above), painted and added to `textures` on first use.
std::string roundedRectSprite(TextureRegistry& textures, int width, int height, float radius);

}  // namespace velmora::engine
