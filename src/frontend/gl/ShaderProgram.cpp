/*
 * Turns a vertex and a fragment source into a linked GL program and answers uniform lookups for
 * it. Each stage is compiled on its own, and the program's id is stored only once linking has
 * succeeded, so a failed first build leaves it at 0. Building, lookups and the deletion of a built
 * program need the GL context to be current.
 */
#include "frontend/gl/ShaderProgram.h"

#include <vector>

#include "platform/Log.h"

namespace velmora::frontend {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length includes the closing zero and is 0 without a log; one zeroed byte then still
    // gives an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 after logging a failure, with the shader already deleted; otherwise the caller must
// delete it.
GLuint compile(const std::string& name, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::logError("shader '" + name + "' (" +
                         (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                         ") does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const std::string& name, const char* vertexSource,
                          const char* fragmentSource) {
    name_ = name;
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Checked after both stages have compiled, so errors in both are logged by one build.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::logError("shader '" + name + "' does not link: " + infoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

GLint ShaderProgram::location(const char* name) {
    const auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // A -1 is cached too, and glUniform calls silently ignore that location, so setting a uniform
    // the GLSL compiler removed does nothing.
    const GLint loc = program_ ? glGetUniformLocation(program_, name) : -1;
    locations_.emplace(name, loc);
    return loc;
}

}  // namespace velmora::frontend
