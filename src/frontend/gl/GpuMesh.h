#pragma once
// Triangles of LitVertex in GPU buffers (a vertex array, its vertex and index buffers).
// Re-uploading reuses the buffers; a mesh that changes every frame (a striker) is
// uploaded as stream data.
#include <cstdint>
#include <vector>

#include "frontend/gl/LitVertex.h"
#include "frontend/gl/VertexBuffers.h"

namespace velmora::frontend {

class GpuMesh {
public:
    void upload(const std::vector<LitVertex>& vertices, const std::vector<std::uint32_t>& indices,
                bool everyFrame);
    // Draws all triangles; does nothing when empty. The caller has set up the program.
    void draw() const;
    // Draws `count` indices from index `first` on.
    void draw(std::size_t first, std::size_t count) const;
    std::size_t indexCount() const { return count_; }

private:
    VertexBuffers buffers_;
    std::size_t count_ = 0;
};

}  // namespace velmora::frontend
