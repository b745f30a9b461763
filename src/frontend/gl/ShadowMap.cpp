#include "frontend/gl/ShadowMap.h"

#include <algorithm>

#include "frontend/gl/GlTextures.h"
#include "platform/Log.h"

namespace velmora::frontend {

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
}

namespace {

// Nearest: one depth test per read; a filtered read costs four. Sixteen bits are plenty
// over the light's box of a hall (a few millimetres a step), and half the bytes of 24 bits
// in 32 keep more of the map in the CPU's cache when a software GL reads it.
constexpr TexelFormat kDepth{GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
// The map's size before the first fit (the start-up warm-up draws into it).
constexpr int kUnfitted = 16;

}  // namespace

bool ShadowMap::create(int maxTexels) {
    maxTexels_ = maxTexels;
    width_ = height_ = kUnfitted;
    depth_ = GlTextures::clamped(width_, height_, kDepth, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    fbo_ = GlTextures::framebufferOn(GL_DEPTH_ATTACHMENT, depth_);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        glClearDepthf(1.0f);  // nothing casts a shadow until something is drawn
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        engine::logWarning("shadow map framebuffer is not complete: shadows are off");
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &depth_);
        fbo_ = depth_ = 0;
    }
    return ok;
}

ShadowMap::Fit ShadowMap::fitBox(engine::Vec3 direction, engine::Vec3 min, engine::Vec3 max,
                                 int maxTexels) {
    max.y = std::min(max.y, min.y + kCasterHeight);
    Fit best;
    best.casterTop = max.y;
    float bestArea = 1e30f;
    // The box's edges run along the world's axes: the smallest outline from the light has
    // one of them across the light's view (the sky's up first, as before, when it ties).
    for (const engine::Vec3 up :
         {engine::Vec3::up(), engine::Vec3::forward(), engine::Vec3::right()}) {
        const Mat4 view = Mat4::view({}, engine::Quat::lookRotation(direction, up));
        engine::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                                      (i & 4) ? max.z : min.z};
            const engine::Vec3 p = view.transformPoint(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        const float w = hi.x - lo.x, h = hi.y - lo.y;
        if (!(w * h < bestArea * 0.999f)) continue;
        bestArea = w * h;
        best.matrix = Mat4::orthographic(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z + 0.01f) * view;
        // Square texels, the longer side `maxTexels`.
        const float texel = std::max({w, h, 1e-6f}) / static_cast<float>(maxTexels);
        best.width = std::clamp(static_cast<int>(std::ceil(w / texel - 1e-3f)), 1, maxTexels);
        best.height = std::clamp(static_cast<int>(std::ceil(h / texel - 1e-3f)), 1, maxTexels);
        best.texel = texel;
        best.depth = hi.z - lo.z + 0.01f;
    }
    return best;
}

Mat4 ShadowMap::fit(engine::Vec3 direction, engine::Vec3 min, engine::Vec3 max) {
    const Fit f = fitBox(direction, min, max, maxTexels_);
    casterTop_ = f.casterTop;
    matrix_ = f.matrix;
    if (depth_ && (f.width != width_ || f.height != height_)) {
        width_ = f.width;
        height_ = f.height;
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(kDepth.internalFormat), width_, height_,
                     0, kDepth.format, kDepth.type, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    return matrix_;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void ShadowMap::end() const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace velmora::frontend
