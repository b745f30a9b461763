#pragma once
// Where the 3D scene is drawn: an offscreen multisampled colour and depth buffer at the
// quality setting's resolution, resolved (and scaled) into the window afterwards. With
// one sample at full resolution the scene goes straight into the window.
#include "frontend/Gl.h"

namespace velmora::frontend {

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Prepares for a window of `width` x `height` pixels, `samples` per pixel (clamped to
    // what the GL offers) at `scale` of the window's resolution; cheap when nothing changed.
    void prepare(int width, int height, int samples, float scale);
    // Binds the buffer to draw the scene into, with its viewport.
    void bind() const;
    // Resolves into the window's framebuffer and binds that.
    void present() const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    bool offscreen() const { return fbo_ != 0; }

private:
    void release();

    int windowWidth_ = 0, windowHeight_ = 0;
    int width_ = 0, height_ = 0;
    int samples_ = 1;
    // What was asked for last (the buffer may have fallen back to less).
    int requestedSamples_ = 0;
    int scaledWidth_ = 0, scaledHeight_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    // Single-sample copy used when a multisampled buffer is also scaled.
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
};

}  // namespace velmora::frontend
