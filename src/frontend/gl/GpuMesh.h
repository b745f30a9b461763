#pragma once
// Triangles of LitVertex in GPU buffers (a vertex array, its vertex and index buffers).
// Re-uploading reuses the buffers; a mesh that changes every frame (a striker) is
// uploaded as stream data.
#include <cstdint>
#include <vector>

#include "frontend/gl/Gl.h"
#include "frontend/gl/LitVertex.h"

namespace velmora::frontend {

class GpuMesh {
public:
    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    void upload(const std::vector<LitVertex>& vertices, const std::vector<std::uint32_t>& indices,
                bool everyFrame);
    // Draws all triangles; does nothing when empty. The caller has set up the program.
    void draw() const;
    std::size_t indexCount() const { return count_; }

private:
    void create();

    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    std::size_t count_ = 0;
};

}  // namespace velmora::frontend
