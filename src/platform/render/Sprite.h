#pragma once
// A picture for the user interface: a texture, or a rectangle of one. Sprites are named
// assets made at start and held by pointer; "the very sprite" an image shows is the same
// Sprite object, so compare pointers, never pixels or names.
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace velmora::engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

struct UvRect {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

class Sprite {
public:
    // The whole of `texture`.
    Sprite(std::string name, std::shared_ptr<Texture> texture);
    // The part `rect` (pixels, origin bottom left) of `texture`, clipped to it.
    Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect rect);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    PixelRect rect() const { return rect_; }
    // The rect in texture coordinates (0..1), for drawing.
    UvRect uv() const;
    // Texels in from every edge inside which the picture is fully opaque (a rounded card's
    // corners and soft edges lie outside it), so what it covers need not be drawn;
    // negative, the default: not known to be opaque anywhere.
    float opaqueInset() const { return opaqueInset_; }
    void setOpaqueInset(float texels) { opaqueInset_ = texels; }

    // A picture drawn in nine slices: the sprite's rect holds its four corners, `border`
    // texels square, around a middle that stretches, and it is drawn as the whole
    // `width` x `height` texel picture would be. A rounded card needs only its corners
    // painted, whatever its size. border 0: drawn whole.
    struct Slices {
        int border = 0;
        int width = 0;
        int height = 0;
        // The middle slice is opaque white throughout (a rounded picture's inside), so it
        // can be drawn as its tint alone.
        bool whiteMiddle = false;
    };
    const Slices& slices() const { return slices_; }
    void setSlices(Slices slices) { slices_ = slices; }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    PixelRect rect_{};
    float opaqueInset_ = -1.0f;
    Slices slices_{};
};

}  // namespace velmora::engine
