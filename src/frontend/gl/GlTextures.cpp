/*
 * Creates GL objects and returns their bare names, leaving each one bound so the caller can go on
 * setting it up.
 */
#include "frontend/gl/GlTextures.h"

namespace velmora::frontend {

GLuint GlTextures::clamped(int width, int height, TexelFormat format, GLint filter,
                           const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed, but GL's default alignment of 4 would read a 3-byte row as 4 bytes
    // and skew the image.
    if (pixels) glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat), width, height, 0,
                 format.format, format.type, pixels);
    // The default minifying filter expects mipmaps; with only level 0 the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GLuint GlTextures::framebufferOn(GLenum attachment, GLuint texture) {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
    return id;
}

}  // namespace velmora::frontend
