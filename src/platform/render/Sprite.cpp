/*
 * Turns a pixel rectangle into one that lies within its texture, and that rectangle into texture
 * coordinates for drawing.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace velmora::engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture)
    : name_(std::move(name)), texture_(std::move(texture)) {
    if (texture_) rect_ = {0, 0, texture_->width(), texture_->height()};
}

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect rect)
    : name_(std::move(name)), texture_(std::move(texture)) {
    if (!texture_) return;
    const int x0 = std::clamp(rect.x, 0, texture_->width());
    const int y0 = std::clamp(rect.y, 0, texture_->height());
    // The far edge is clamped no lower than x0, so a size is never negative: on a texture 64 wide,
    // x = 50 with width 30 becomes 50 to 64, and x = 80 becomes an empty rect at 64.
    const int x1 = std::clamp(rect.x + rect.width, x0, texture_->width());
    const int y1 = std::clamp(rect.y + rect.height, y0, texture_->height());
    rect_ = {x0, y0, x1 - x0, y1 - y0};
}

UvRect Sprite::uv() const {
    if (!texture_) return {};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return {static_cast<float>(rect_.x) / w, static_cast<float>(rect_.y) / h,
            static_cast<float>(rect_.x + rect_.width) / w,
            static_cast<float>(rect_.y + rect_.height) / h};
}

}  // namespace velmora::engine
