/*
 * Keeps the index count beside the GPU buffers, so draws can be skipped or cut to what the last
 * upload holds.
 */
#include "frontend/gl/GpuMesh.h"

#include <algorithm>
#include <cstddef>

namespace velmora::frontend {

// The attribute layout is set up on the first upload only; later ones just replace the contents.
void GpuMesh::upload(const std::vector<LitVertex>& vertices,
                     const std::vector<std::uint32_t>& indices, bool everyFrame) {
    // The lit layout of Shaders.h: position, normal, uv, colour, emission and flags.
    if (!buffers_.created())
        buffers_.create(sizeof(LitVertex),
                        {{0, 3, GL_FLOAT, false, offsetof(LitVertex, px)},
                         {1, 3, GL_FLOAT, false, offsetof(LitVertex, nx)},
                         {2, 2, GL_FLOAT, false, offsetof(LitVertex, u)},
                         {3, 4, GL_UNSIGNED_BYTE, true, offsetof(LitVertex, r)},
                         {4, 4, GL_UNSIGNED_BYTE, true, offsetof(LitVertex, er)}});
    buffers_.upload(vertices, indices, everyFrame ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    count_ = indices.size();
}

void GpuMesh::draw() const {
    if (count_) buffers_.drawTriangles(0, count_);
}

void GpuMesh::draw(std::size_t first, std::size_t count) const {
    // Checking `first` beforehand keeps the unsigned subtraction from wrapping. With 300 indices,
    // asking for 100 from 240 draws 60.
    if (first < count_ && count > 0) buffers_.drawTriangles(first, std::min(count, count_ - first));
}

}  // namespace velmora::frontend
