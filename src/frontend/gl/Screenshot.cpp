/*
 * Reads framebuffer 0 back as RGBA bytes, turns the rows over in a second buffer and hands that to
 * stb_image_write, logging whether the file was written.
 */
#include "frontend/gl/Screenshot.h"

#include <stb_image_write.h>  // Required for: stbi_write_png

#include <cstdint>
#include <vector>

#include "frontend/gl/Gl.h"
#include "platform/Log.h"

namespace velmora::frontend {

bool Screenshot::write(const std::string& path, int width, int height) {
    // Refused before the casts, where a negative size would become a huge std::size_t.
    if (width <= 0 || height <= 0) return false;
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> pixels(w * h * 4);
    // The read binding stays on framebuffer 0 after the call.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom up; a PNG's top down. Opaque, whatever the framebuffer's alpha.
    std::vector<std::uint8_t> flipped(pixels.size());
    // With h = 3, output row 0 is copied from GL row 2, and row 2 from row 0.
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            for (std::size_t c = 0; c < 4; ++c)
                flipped[(y * w + x) * 4 + c] = c == 3 ? 255 : pixels[((h - 1 - y) * w + x) * 4 + c];
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), width * 4)) {
        engine::logError("screenshot cannot be written: " + path);
        return false;
    }
    engine::logInfo("screenshot written: " + path);
    return true;
}

}  // namespace velmora::frontend
