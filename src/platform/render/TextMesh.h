#pragma once
// Text drawn in the 3D scene, facing along its object's forward axis, centred on the
// object. `size` is the height of a line of text in local units.
#include <string>

#include "platform/Math.h"
#include "platform/render/Renderer.h"

namespace velmora::engine {

class TextMesh final : public Renderer {
    VELMORA_COMPONENT(TextMesh)
public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : text(std::move(text)) {}

    std::string text;
    Color color = Color::white();
    float size = 1.0f;
};

}  // namespace velmora::engine
