#pragma once
// Writes what the window's framebuffer shows as a PNG (stb_image_write), top row first as
// image viewers expect. Call after drawing a frame and before swapping buffers.
#include <string>

namespace velmora::frontend {

class Screenshot {
public:
    // False (logged) when the file cannot be written.
    static bool write(const std::string& path, int width, int height);
};

}  // namespace velmora::frontend
