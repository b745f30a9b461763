/*
 * Sets up, fills and draws from one vertex array and its two buffers. create has to run, with a GL
 * context current, before the first upload or draw. Each method binds the vertex array for its own
 * work and leaves none bound, so index buffer bindings made elsewhere can't alter this one.
 */
#include "frontend/gl/VertexBuffers.h"

namespace velmora::frontend {

namespace {

// GL takes byte offsets into the bound buffer as pointers.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

VertexBuffers::~VertexBuffers() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

void VertexBuffers::create(std::size_t stride, std::initializer_list<VertexAttribute> attributes) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer's binding is part of the vertex array's state.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // Each attribute pointer records the buffer bound to GL_ARRAY_BUFFER at this moment, so vbo_
    // must be bound before the loop.
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), byteOffset(a.offset));
    }
    glBindVertexArray(0);
}

void VertexBuffers::uploadBytes(const void* vertices, std::size_t bytes,
                                const std::vector<std::uint32_t>& indices, GLenum usage) {
    glBindVertexArray(vao_);
    // The vertex array brings back the index buffer but not the GL_ARRAY_BUFFER binding, so that
    // one is made again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 usage);
    glBindVertexArray(0);
}

void VertexBuffers::drawTriangles(std::size_t first, std::size_t count) const {
    glBindVertexArray(vao_);
    // The offset is in bytes: index number 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   byteOffset(first * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

}  // namespace velmora::frontend
