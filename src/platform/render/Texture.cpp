/*
 * Holds RGBA bytes that come into being on first need. Readers and writers pass through make(),
 * which lays down the initial fill and then runs the painter paintLater() left waiting. Single
 * pixels, whole fills and rectangles share one clipped path that raises the revision, while
 * downsampled() works on copies and leaves the source's pixels as they are.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora::engine {

namespace {

std::uint8_t toByte(float v) {
    // NaN would pass through clamp unchanged, and lround gives no specified result for it, so it
    // is stored as 0.
    if (std::isnan(v)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture::Texture(std::string name, int width, int height, Color fillColor)
    : name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      initialFill_(fillColor) {}

void Texture::make() const {
    if (made_) return;
    // Set before the painter runs, because the painter calls methods that begin with make() and
    // would otherwise recurse without end.
    made_ = true;
    // The object itself is never const (textures are shared as mutable assets); only the
    // readers are, and they need the pixels made.
    auto& self = const_cast<Texture&>(*this);
    bytes_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
    self.fillRectNow(0, 0, width_, height_, initialFill_);
    if (painter_) {
        // Moved out and cleared before the call, so the painter runs once and whatever it captured
        // is released when it is done.
        const std::function<void(Texture&)> painter = std::move(painter_);
        painter_ = nullptr;
        painter(self);
    }
}

void Texture::paintLater(std::function<void(Texture&)> painter) {
    if (made_) {
        painter(*this);
        return;
    }
    if (painter_) {
        // Two waiting painters run in the order they were given.
        painter = [first = std::move(painter_), then = std::move(painter)](Texture& t) {
            first(t);
            then(t);
        };
    }
    painter_ = std::move(painter);
}

std::size_t Texture::offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           4u;
}

Color Texture::pixel(int x, int y) const {
    // Tested before make(), so a read outside the image does not cause the pixels to be made.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    make();
    const std::size_t o = offset(x, y);
    return {bytes_[o] / 255.0f, bytes_[o + 1] / 255.0f, bytes_[o + 2] / 255.0f,
            bytes_[o + 3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) { fillRect(x, y, 1, 1, c); }

void Texture::fill(Color c) { fillRect(0, 0, width_, height_, c); }

void Texture::fillRect(int x, int y, int w, int h, Color c) {
    make();
    fillRectNow(x, y, w, h, c);
}

void Texture::fillRectNow(int x, int y, int w, int h, Color c) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    // A rectangle that clips to nothing returns here and leaves the revision unchanged, so it
    // triggers no new upload.
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            std::copy(px, px + 4, bytes_.begin() + static_cast<std::ptrdiff_t>(offset(xx, yy)));
    // Goes up once per call, whatever the area. The initial fill counts too, so a texture made
    // without a painter stands at revision 2.
    ++revision_;
}

int Texture::sizeAtLimit(int size, int levels) {
    // Halves round up, so a side of 5 goes to 3, 2 and then 1, where it stays.
    for (int i = 0; i < levels && size > 1; ++i) size = (size + 1) / 2;
    return std::max(1, size);
}

Texture Texture::downsampled(int levels) const {
    // Making the source first means the copy below carries finished pixels instead of a painter
    // still waiting.
    make();
    Texture cur = *this;
    for (int i = 0; i < levels && (cur.width_ > 1 || cur.height_ > 1); ++i) {
        Texture next(name_, sizeAtLimit(cur.width_, 1), sizeAtLimit(cur.height_, 1));
        // The loops below write into bytes_ directly, so its storage must exist by then.
        next.make();
        for (int y = 0; y < next.height_; ++y) {
            for (int x = 0; x < next.width_; ++x) {
                // Average the (up to) 2 x 2 source block; an odd edge repeats its last pixel.
                int sum[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        // Going from 5 pixels wide to 3, x = 2 asks for columns 4 and 5, and the
                        // clamp reads column 4 twice.
                        const int sx = std::min(cur.width_ - 1, x * 2 + dx);
                        const int sy = std::min(cur.height_ - 1, y * 2 + dy);
                        const std::size_t o = cur.offset(sx, sy);
                        for (int ch = 0; ch < 4; ++ch)
                            sum[ch] += cur.bytes_[o + static_cast<std::size_t>(ch)];
                    }
                }
                const std::size_t o = next.offset(x, y);
                // Adding 2 before dividing by 4 rounds to the nearest byte: a sum of 11 gives 3,
                // where plain division would give 2.
                for (int ch = 0; ch < 4; ++ch)
                    next.bytes_[o + static_cast<std::size_t>(ch)] =
                        static_cast<std::uint8_t>((sum[ch] + 2) / 4);
            }
        }
        cur = std::move(next);
    }
    return cur;
}

}  // namespace velmora::engine
