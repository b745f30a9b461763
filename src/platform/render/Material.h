#pragma once
// How a surface looks: a colour, an optional texture, an emission colour and two flags.
// Materials are assets shared by pointer: a change to a shared material shows on every
// renderer that uses it (the striker uniforms), while Renderer::material() gives one
// renderer its own copy to tint.
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace velmora::engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::white())
        : name(std::move(name)), color(color) {}

    std::string name;
    // Multiplies the texture (or is the surface colour when there is none).
    Color color = Color::white();
    // Null for an untextured surface; compare pointers for "the very texture".
    std::shared_ptr<Texture> mainTexture;
    // Added after lighting; black for none.
    Color emission = Color::black();
    // Drawn with its colour only, no lighting.
    bool unlit = false;
    // Blended by alpha and drawn after the opaque surfaces.
    bool transparent = false;

    // Name of the texture, or empty when there is none.
    std::string textureName() const { return mainTexture ? mainTexture->name() : std::string(); }
};

}  // namespace velmora::engine
