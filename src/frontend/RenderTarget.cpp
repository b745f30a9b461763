/*
 * Holds the offscreen buffers a frame is drawn into before it reaches the window. prepare()
 * settles size and sample count and rebuilds only when they change, bind() directs drawing there,
 * and present() copies the result to framebuffer 0 and leaves that bound. With one sample at full
 * size, or when creation fails, `fbo_` stays 0 and drawing goes straight to the window. A current
 * GL context is needed throughout, also for the destructor.
 */
#include "frontend/RenderTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace velmora::frontend {

RenderTarget::~RenderTarget() { release(); }

// Zeroing the names makes a second call do nothing and marks the window as the target.
void RenderTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    fbo_ = color_ = depth_ = resolveFbo_ = resolveColor_ = 0;
}

void RenderTarget::prepare(int width, int height, int samples, float scale) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int wantSamples = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    // NaN would pass through clamp, so it is replaced first.
    const float s = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
    // 1920 at scale 0.5 gives 960; a window of width 0 still gives 1.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * s)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * s)));
    // Compares the requested values, not `width_` and `samples_`, which the fallback below
    // overwrites. Otherwise a failed set-up would be tried again on each call.
    if (width == windowWidth_ && height == windowHeight_ && w == scaledWidth_ && h == scaledHeight_ &&
        wantSamples == requestedSamples_)
        return;
    release();
    requestedSamples_ = wantSamples;
    scaledWidth_ = w;
    scaledHeight_ = h;
    windowWidth_ = width;
    windowHeight_ = height;
    width_ = w;
    height_ = h;
    samples_ = wantSamples;
    if (samples_ <= 1 && w == width && h == height) return;  // straight into the window

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth and colour need the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // GL cannot resolve samples and scale in one blit, so this case needs a single-sampled buffer
    // in between.
    if (ok && samples_ > 1 && (w != width || h != height)) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        engine::logWarning("offscreen buffer not available: drawing without anti-aliasing at full resolution");
        release();
        width_ = width;
        height_ = height;
        samples_ = 1;
    }
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::present() const {
    if (fbo_) {
        GLuint source = fbo_;
        if (resolveFbo_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = resolveFbo_;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Equal sizes copy pixel for pixel; only a real change of size needs filtering.
        const bool scaled = width_ != windowWidth_ || height_ != windowHeight_;
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                          scaled ? GL_LINEAR : GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth_, windowHeight_);
}

}  // namespace velmora::frontend
