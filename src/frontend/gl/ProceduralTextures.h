#pragma once
// Flags and uniforms painted from simple designs (bands, crosses, discs, diagonals,
// stripes), one of each per country index, so the game's country lists have a picture for
// every entry without any image files. Index i always gives the same picture. Each is
// painted when its pixels are first read (Texture::paintLater): the 96 made at start cost
// nothing until drawn, and a match draws two uniforms of the 48.
//
// Names: "flag_<i>" (a texture and a sprite of the whole texture) and "uniform_<i>" (a
// texture, laid out for a striker's torso: u runs around the body with the chest at
// u = 0.5, v runs up; see StrikerFigure).
#include <string>

#include "platform/render/Texture.h"

namespace velmora::engine {
class TextureRegistry;
}

namespace velmora::frontend {

class ProceduralTextures {
public:
    static constexpr int kDefaultCountries = 48;
    static constexpr int kFlagWidth = 96;
    static constexpr int kFlagHeight = 64;
    static constexpr int kUniformSize = 128;

    static std::string flagName(int index);
    static std::string uniformName(int index);
    static engine::Texture flag(int index);
    static engine::Texture uniform(int index);
    // Adds the flags (textures and sprites) and uniforms of indices 0..count-1 whose names
    // are still free; the game's own pictures under those names are kept. Returns how many
    // textures were added.
    static int addCountryTextures(engine::TextureRegistry& registry, int count = kDefaultCountries);
};

}  // namespace velmora::frontend
