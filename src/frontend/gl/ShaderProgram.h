#pragma once
// A linked GLSL ES 3.00 program made from a vertex and a fragment shader source. Compile
// and link errors are logged with the program's name; a failed program is not valid()
// and draws nothing. Uniform locations are looked up once and cached by name.
#include <map>
#include <string>

#include "frontend/gl/Gl.h"
#include "frontend/gl/Mat4.h"
#include "platform/Math.h"

namespace velmora::frontend {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Compiles and links; attribute locations come from the sources' layout qualifiers.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }

    // -1 when the program has no such active uniform.
    GLint location(const char* name);
    void set(const char* name, int v) { glUniform1i(location(name), v); }
    void set(const char* name, float v) { glUniform1f(location(name), v); }
    void set(const char* name, engine::Vec2 v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, engine::Vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, engine::Color c) { glUniform4f(location(name), c.r, c.g, c.b, c.a); }
    void set(const char* name, const Mat4& m) {
        glUniformMatrix4fv(location(name), 1, GL_FALSE, m.data());
    }

private:
    GLuint program_ = 0;
    std::string name_;
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace velmora::frontend
