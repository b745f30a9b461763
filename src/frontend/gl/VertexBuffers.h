#pragma once
// A vertex array with its vertex and index buffers: the one place the renderer sets up a
// vertex layout and fills buffers, for the scene's meshes (GpuMesh) and the interface's
// quads (UiRenderer). Indices are 32-bit; every draw is of triangles.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "frontend/gl/Gl.h"

namespace velmora::frontend {

// One attribute of a vertex: the shader's location for it, how many components and of
// what type, and where it sits in the vertex.
struct VertexAttribute {
    GLuint location = 0;
    GLint components = 0;
    GLenum type = GL_FLOAT;
    bool normalized = false;  // unsigned bytes read as 0..1 (colours)
    std::size_t offset = 0;   // bytes from the start of the vertex
};

class VertexBuffers {
public:
    VertexBuffers() = default;
    VertexBuffers(const VertexBuffers&) = delete;
    VertexBuffers& operator=(const VertexBuffers&) = delete;
    ~VertexBuffers();

    // Makes the GL objects for vertices of `stride` bytes laid out as `attributes`.
    void create(std::size_t stride, std::initializer_list<VertexAttribute> attributes);
    bool created() const { return vao_ != 0; }

    // Replaces the buffers' contents; `usage` is GL_STATIC_DRAW or GL_STREAM_DRAW.
    template <typename Vertex>
    void upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                GLenum usage) {
        uploadBytes(vertices.data(), vertices.size() * sizeof(Vertex), indices, usage);
    }
    // Draws `count` indices from index number `first` as triangles; the caller has set up
    // the program and textures.
    void drawTriangles(std::size_t first, std::size_t count) const;

private:
    void uploadBytes(const void* vertices, std::size_t bytes,
                     const std::vector<std::uint32_t>& indices, GLenum usage);

    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
};

}  // namespace velmora::frontend
