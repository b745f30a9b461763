#pragma once
// An RGBA8 image with a name: the game paints its flags, uniforms and pictures into these
// at start. Rows run bottom to top (row 0 is the bottom edge, as texture coordinates v
// grow upward), four bytes per pixel. The front ends upload a texture when its revision
// changes, shrunk by the quality setting's texture limit (see downsampled).
//
// The pixels are made when first needed: a texture nobody reads or writes (the headless
// game draws nothing) holds no pixel bytes. Its fill, and a painter handed to paintLater,
// run at the first read (pixel, bytes, revision, downsampled) or write, so every reader
// sees exactly what painting at once would have made, revisions included.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace velmora::engine {

class Texture {
public:
    // A `width` x `height` image (each at least 1) filled with `fill`.
    Texture(std::string name, int width, int height, Color fill = Color::clear());

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Pixel at (x, y); coordinates outside the image read transparent black.
    Color pixel(int x, int y) const;
    // Channels are clamped to 0..1 and rounded to bytes; outside the image nothing happens.
    void setPixel(int x, int y, Color c);
    void fill(Color c);
    // Fills the rectangle [x, x + w) x [y, y + h), clipped to the image.
    void fillRect(int x, int y, int w, int h, Color c);

    // Paints the texture with `painter` when its pixels are first needed (see above); a
    // texture already made is painted at once.
    void paintLater(std::function<void(Texture&)> painter);
    // False until something needed the pixels.
    bool pixelsMade() const { return made_; }

    // RGBA bytes, width * height * 4 of them, bottom row first.
    const std::vector<std::uint8_t>& bytes() const {
        make();
        return bytes_;
    }
    std::vector<std::uint8_t>& mutableBytes() {
        make();
        ++revision_;
        return bytes_;
    }
    // Raised by every change, so a front end knows to upload again.
    std::uint64_t revision() const {
        make();
        return revision_;
    }

    // A copy halved `levels` times (2 x 2 box filter; a side never drops below 1 pixel).
    // The quality setting's texture limit is the number of levels.
    Texture downsampled(int levels) const;
    // Side length after halving `levels` times.
    static int sizeAtLimit(int size, int levels);

private:
    std::size_t offset(int x, int y) const;
    // Makes the pixels: the fill, then the waiting painter (once).
    void make() const;
    void fillRectNow(int x, int y, int w, int h, Color c);

    std::string name_;
    int width_ = 1;
    int height_ = 1;
    Color initialFill_{};
    // Reads make the pixels, so the pixel state is mutable behind the const readers.
    mutable bool made_ = false;
    mutable std::vector<std::uint8_t> bytes_;
    mutable std::uint64_t revision_ = 1;
    mutable std::function<void(Texture&)> painter_;
};

}  // namespace velmora::engine
