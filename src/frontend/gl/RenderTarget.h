#pragma once
// Where the 3D scene is drawn: straight into the window when it is drawn with one sample
// at the window's resolution; otherwise into an offscreen buffer, multisampled at the
// quality setting's samples and/or at its resolution scale, then resolved into the window
// (a blit) or stretched over it (one textured triangle, which costs a software rasteriser
// far less than a scaling blit).
#include "frontend/gl/Gl.h"
#include "frontend/gl/ShaderProgram.h"

namespace velmora::frontend {

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Prepares for a window of `width` x `height` pixels, `samples` per pixel (clamped to
    // what the GL offers) at `scale` (0.25..1) of the window's resolution; cheap when
    // nothing changed.
    void prepare(int width, int height, int samples, float scale);
    // Binds the buffer to draw the scene into, with its viewport.
    void bind() const;
    // Resolves or stretches into the window's framebuffer and binds that.
    void present();

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    bool offscreen() const { return drawFbo_ != 0; }

private:
    void release();
    bool scaled() const { return width_ != windowWidth_ || height_ != windowHeight_; }

    int windowWidth_ = 0, windowHeight_ = 0;
    int width_ = 0, height_ = 0;
    int samples_ = 1;
    // What was asked for last (the buffer may have fallen back to less).
    int requestedSamples_ = 0;
    int requestedWidth_ = 0, requestedHeight_ = 0;
    // The buffer the scene is drawn into: the multisampled one, or the scaled texture's.
    GLuint drawFbo_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    // The scaled picture as a texture, stretched over the window.
    GLuint scaledFbo_ = 0, scaledColor_ = 0, scaledDepth_ = 0;
    ShaderProgram stretch_;
    GLuint emptyVao_ = 0;
};

}  // namespace velmora::frontend
