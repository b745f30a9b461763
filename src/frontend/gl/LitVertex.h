#pragma once
// One vertex of the renderer's batched 3D geometry: world position and normal, texture
// coordinates, the material's colour and emission baked in as bytes, and the surface
// flags (see Shaders.h). Meshes of many objects share one buffer this way, so the static
// court is a handful of draw calls.
#include <cstdint>

namespace velmora::frontend {

struct LitVertex {
    float px = 0, py = 0, pz = 0;
    float nx = 0, ny = 1, nz = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    std::uint8_t er = 0, eg = 0, eb = 0, flags = 0;

    static constexpr std::uint8_t kUnlit = 1;
    static constexpr std::uint8_t kReceiveShadows = 2;
};

static_assert(sizeof(LitVertex) == 40, "LitVertex is packed as the shaders read it");

}  // namespace velmora::frontend
