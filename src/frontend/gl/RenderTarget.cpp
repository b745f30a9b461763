/*
 * Decides whether the 3D scene is drawn straight into the window or offscreen, and brings an
 * offscreen picture back. The calls belong in the order prepare, bind, the scene's draws, present,
 * since the later ones use the ids and sizes that prepare left. A framebuffer id of 0 carries
 * meaning throughout: it is the window itself. With both multisampling and scaling the picture
 * takes two hops, from the multisampled buffer to the scaled texture and from there to the window.
 */
#include "frontend/gl/RenderTarget.h"

#include <algorithm>
#include <cmath>

#include "frontend/gl/GlTextures.h"
#include "platform/Log.h"

namespace velmora::frontend {

namespace {

// One triangle over the whole window, made from the vertex number (no buffers).
const char* kStretchVertex = R"(#version 300 es
precision highp float;
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kStretchFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

GLuint renderbuffer(int samples, GLenum format, int w, int h) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    // Zero samples asks GL for plain single-sampled storage, so one helper serves both kinds of
    // buffer. Colour and depth attachments of one framebuffer must agree in sample count, or it is
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, w, h);
    return id;
}

}  // namespace

RenderTarget::~RenderTarget() {
    release();
    // The vertex array does not depend on size or samples, so release() leaves it alone and it
    // lives as long as the object.
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void RenderTarget::release() {
    for (GLuint* fbo : {&msaaFbo_, &scaledFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo);
    for (GLuint* rb : {&msaaColor_, &msaaDepth_, &scaledDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb);
    if (scaledColor_) glDeleteTextures(1, &scaledColor_);
    // Zeroed ids make a second release() harmless and turn drawFbo_ back to the window.
    msaaFbo_ = msaaColor_ = msaaDepth_ = scaledFbo_ = scaledColor_ = scaledDepth_ = drawFbo_ = 0;
}

void RenderTarget::prepare(int width, int height, int samples, float scale) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int wantSamples = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    // A NaN would pass through clamp unchanged, so a scale that is not finite counts as full
    // resolution. For example 1280 x 720 at 0.5 gives 640 x 360, and a scale of 0.1 is raised to
    // 0.25.
    const float s = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * s)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * s)));
    // Compares with what was requested, not with width_ and samples_: after a fallback those
    // differ from the request, and comparing them would try the failing buffers again at every
    // call.
    if (width == windowWidth_ && height == windowHeight_ && w == requestedWidth_ &&
        h == requestedHeight_ && wantSamples == requestedSamples_)
        return;
    release();
    requestedSamples_ = wantSamples;
    requestedWidth_ = w;
    requestedHeight_ = h;
    windowWidth_ = width;
    windowHeight_ = height;
    width_ = w;
    height_ = h;
    samples_ = wantSamples;
    if (samples_ <= 1 && !scaled()) return;  // straight into the window

    bool ok = true;
    if (scaled()) {
        scaledColor_ = GlTextures::clamped(w, h, {}, GL_LINEAR);
        scaledFbo_ = GlTextures::framebufferOn(GL_COLOR_ATTACHMENT0, scaledColor_);
        // With multisampling the depth test happens in the multisampled buffer, so the scaled
        // framebuffer needs depth of its own only when the scene is drawn straight into it.
        if (samples_ <= 1) {
            scaledDepth_ = renderbuffer(1, GL_DEPTH24_STENCIL8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      scaledDepth_);
        }
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok && !stretch_.valid())
            ok = stretch_.build("stretch", kStretchVertex, kStretchFragment);
        if (!emptyVao_) glGenVertexArrays(1, &emptyVao_);
        drawFbo_ = scaledFbo_;
    }
    if (ok && samples_ > 1) {
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        msaaColor_ = renderbuffer(samples_, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaaColor_);
        msaaDepth_ = renderbuffer(samples_, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  msaaDepth_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        drawFbo_ = msaaFbo_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        engine::logWarning(
            "offscreen buffer not available: drawing with one sample at the window's resolution");
        release();
        // Taking the window's own size makes scaled() false, and release() has set drawFbo_ to 0,
        // so bind() and present() work on the window directly.
        width_ = width;
        height_ = height;
        samples_ = 1;
    }
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::present() {
    if (msaaFbo_) {
        // Resolve the samples: into the scaled texture, or straight into the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaledFbo_);
        // A multisample resolve needs source and destination rectangles of equal size, hence the
        // separate stretch afterwards. Without scaling, scaledFbo_ is 0 and width_ x height_ is
        // the window's size, so this blit already ends in the window.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth_, windowHeight_);
    if (!scaledFbo_) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    stretch_.use();
    stretch_.set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scaledColor_);
    // The triangle reads no attributes, but a core profile still refuses to draw without a vertex
    // array bound.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth testing is switched on again for later draws; culling and blending stay off.
    glEnable(GL_DEPTH_TEST);
}

}  // namespace velmora::frontend
