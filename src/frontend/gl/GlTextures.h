#pragma once
// The set-up the renderer's own textures share: a 2D texture clamped at its edges (none of
// them tiles) with one filter both ways, and a framebuffer that draws into one. The scaled
// scene (RenderTarget), the shadow map's depth (ShadowMap) and the interface atlas
// (UiAtlas) are made this way; the scene's textures, tiled and mipmapped, are
// TextureCache's.
#include "frontend/gl/Gl.h"

namespace velmora::frontend {

// How a texture stores its texels and how uploads give them.
struct TexelFormat {
    GLenum internalFormat = GL_RGBA8;
    GLenum format = GL_RGBA;
    GLenum type = GL_UNSIGNED_BYTE;
};

class GlTextures {
public:
    // A new `width` x `height` texture, left bound to GL_TEXTURE_2D of the active unit,
    // filtered by `filter` (GL_LINEAR or GL_NEAREST), holding `pixels` (tightly packed rows,
    // bottom row first) or nothing yet for nullptr. The caller owns it.
    static GLuint clamped(int width, int height, TexelFormat format, GLint filter,
                          const void* pixels = nullptr);
    // A new framebuffer with `texture` at `attachment` (a colour or the depth attachment),
    // left bound. The caller owns it and checks that it is complete.
    static GLuint framebufferOn(GLenum attachment, GLuint texture);
};

}  // namespace velmora::frontend
