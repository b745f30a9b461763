#include "frontend/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/gl/Shaders.h"
#include "frontend/gl/TextLayout.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TextMesh.h"

namespace velmora::frontend {

namespace {

struct LightUniforms {
    int count = 0;
    int pointMask = 0;
    float position[4 * 4] = {};
    float color[3 * 4] = {};
    float range[4] = {};

    void add(const engine::Light& l) {
        if (count >= 4) return;
        if (l.type == engine::LightType::Point) pointMask |= 1 << count;
        const auto i = static_cast<std::size_t>(count);
        const bool directional = l.type == engine::LightType::Directional;
        const engine::Vec3 p = directional ? l.direction() : l.transform().position();
        position[i * 4 + 0] = p.x;
        position[i * 4 + 1] = p.y;
        position[i * 4 + 2] = p.z;
        position[i * 4 + 3] = directional ? 0.0f : 1.0f;
        color[i * 3 + 0] = l.color.r * l.intensity;
        color[i * 3 + 1] = l.color.g * l.intensity;
        color[i * 3 + 2] = l.color.b * l.intensity;
        range[i] = l.range;
        ++count;
    }
};

engine::Vec3 rgb(engine::Color c) { return {c.r, c.g, c.b}; }

}  // namespace

bool SceneRenderer::init() {
    // The common case is compiled now, so a broken shader shows at start.
    LitVariant sun;
    sun.shadow = true;
    const bool ok =
        litProgram(sun) &&
        shadow_.build("shadow", Shaders::shadowVertex(), Shaders::shadowFragment()) &&
        planar_.build("planar shadow", Shaders::planarShadowVertex(),
                      Shaders::planarShadowFragment()) &&
        sceneText_.build("scene text", Shaders::sceneTextVertex(), Shaders::sceneTextFragment()) &&
        ribbon_.build("ribbon", Shaders::ribbonVertex(), Shaders::ribbonFragment());
    shadowsAvailable_ = shadowMap_.create(kShadowMapSize);
    batcher_.setShadowMapTexels(kShadowMapSize);
    return ok;
}

void SceneRenderer::warmUp() {
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    // A few pixels in a corner, clockwise as the engine's meshes wind, placed by identity
    // matrices.
    std::vector<LitVertex> corner(3);
    corner[1].py = 0.02f;
    corner[2].px = 0.02f;
    for (LitVertex& v : corner) {
        v.px -= 1.0f;
        v.py -= 1.0f;
        v.flags = LitVertex::kReceiveShadows;
    }
    GpuMesh mesh;
    mesh.upload(corner, {0, 1, 2}, false);
    const Mat4 identity = Mat4::identity();

    shadowMap_.begin();
    shadow_.use();
    shadow_.set("uLightMatrix", identity);
    shadow_.set("uCasterTop", 1.0f);
    mesh.draw();
    shadowMap_.end();
    staticShadowGeneration_ = ~0ull;  // the map is drawn again for the first scene

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.white());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // The states of drawCamera: opaque batches, then see-through ones.
    for (const bool seeThrough : {false, true}) {
        if (seeThrough) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
        }
        for (const int kind : {0, 1, 2, 3}) {
            if (kind >= 2 && !SceneBatcher::kSortByShadowReach) continue;
            LitVariant variant;
            variant.shadow = true;
            variant.textured = (kind & 1) != 0;
            variant.shadowRead = (kind & 2) == 0;
            ShaderProgram* lit = litProgram(variant);
            if (!lit) continue;
            lit->use();
            lit->set("uViewProjection", identity);
            lit->set("uLightMatrix", identity);
            lit->set("uTexture", 0);
            lit->set("uShadowMap", 1);
            mesh.draw();
        }
        // Text in the scene and the trails, over the rest.
        if (seeThrough) {
            if (atlas_) atlas_->bind();  // made now, not in the first frame
            sceneText_.use();
            sceneText_.set("uViewProjection", identity);
            sceneText_.set("uAtlas", 0);
            mesh.draw();
            ribbon_.use();
            ribbon_.set("uViewProjection", identity);
            mesh.draw();
        }
    }
    // The states of drawPlanarShadows.
    planar_.use();
    planar_.set("uViewProjection", identity);
    planar_.set("uLightDirection", engine::Vec3{0.0f, -1.0f, 0.0f});
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glDepthMask(GL_FALSE);
    mesh.draw();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void SceneRenderer::markCovered(int width, int height) {
    if (covered_.empty()) return;
    // A scissored clear to the nearest depth. A software GL draws it as a quad of its own,
    // compiled at the first card shown (in the warm-up it cost a megabyte more).
    glEnable(GL_SCISSOR_TEST);
    glClearDepthf(0.0f);
    for (const CoverCulling::Box& b : covered_) {
        // Whole pixels only: those the rectangle holds entirely.
        const int x0 = std::clamp(static_cast<int>(std::ceil(b.x0)), 0, width);
        const int y0 = std::clamp(static_cast<int>(std::ceil(b.y0)), 0, height);
        const int x1 = std::clamp(static_cast<int>(std::floor(b.x1)), 0, width);
        const int y1 = std::clamp(static_cast<int>(std::floor(b.y1)), 0, height);
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glClearDepthf(1.0f);
    glDisable(GL_SCISSOR_TEST);
}

ShaderProgram* SceneRenderer::litProgram(const LitVariant& variant) {
    auto& slot = lit_[variant.key()];
    if (!slot) {
        slot = std::make_unique<ShaderProgram>();
        ++programsLinked_;
        slot->build("lit", Shaders::litVertex(variant).c_str(),
                    Shaders::litFragment(variant).c_str());
    }
    return slot->valid() ? slot.get() : nullptr;
}

void SceneRenderer::drawShadows(engine::Vec3 direction, DrawStats& stats) {
    if (staticShadowGeneration_ == batcher_.staticGeneration() &&
        staticShadowDirection_ == direction)
        return;
    // The light's box fits what never moves (the batcher's box, which the shadows' reach
    // is worked out in); what moves stays inside it (the hall). Nothing still: what moves.
    engine::Vec3 lo, hi;
    if (!batcher_.staticBounds(lo, hi)) {
        lo = {1e30f, 1e30f, 1e30f};
        hi = {-1e30f, -1e30f, -1e30f};
        for (const SceneBatch* b : batcher_.batches()) {
            if (b->transparent) continue;
            lo = {std::min(lo.x, b->boundsMin.x), std::min(lo.y, b->boundsMin.y),
                  std::min(lo.z, b->boundsMin.z)};
            hi = {std::max(hi.x, b->boundsMax.x), std::max(hi.y, b->boundsMax.y),
                  std::max(hi.z, b->boundsMax.z)};
        }
    }
    if (lo.x > hi.x) return;
    shadowMap_.fit(direction, lo, hi);
    shadowMap_.begin();
    shadow_.use();
    shadow_.set("uLightMatrix", shadowMap_.matrix());
    shadow_.set("uCasterTop", shadowMap_.casterTop());
    for (const SceneBatch* b : batcher_.batches()) {
        if (!b->castShadows || b->transparent || !b->isStatic) continue;
        b->mesh.draw();
        stats.count(static_cast<long>(b->mesh.indexCount()));
    }
    shadowMap_.end();
    stats.shadowMapDrawn = true;
    staticShadowGeneration_ = batcher_.staticGeneration();
    staticShadowDirection_ = direction;
}

void SceneRenderer::drawSceneText(const engine::Scene& scene, const Mat4& viewProjection,
                                  const engine::Camera& camera, DrawStats& stats) {
    if (!font_ || !atlas_ || !font_->loaded()) return;
    const int atlasGeneration = atlas_->generation();
    GeometryBuilder text;
    const engine::Vec3 eye = camera.transform().position();
    const float focal =
        camera.pixelHeight() * 0.5f / std::tan(camera.fieldOfView * engine::kDeg2Rad * 0.5f);
    for (const engine::TextMesh* t : scene.findComponents<engine::TextMesh>()) {
        if (!t->isVisible() || t->text.empty()) continue;
        const engine::Transform& tr = t->transform();
        const engine::Vec3 scale = tr.lossyScale();
        const float worldHeight = t->size * std::abs(scale.y);
        const float distanceAhead =
            std::max(0.1f, dot(tr.position() - eye, camera.transform().forward()));
        // Glyphs made at about the size they show on screen, so they stay sharp.
        const int px = std::clamp(FontAtlas::pixelSize(worldHeight * focal / distanceAhead), 8, 96);
        const TextLayoutResult laid =
            TextLayout::layout(*font_, t->text, static_cast<float>(px), {{0, 0}, {0, 0}},
                               engine::TextAlignment::MiddleCenter, false);
        if (laid.glyphs.empty() || laid.lineHeight <= 0.0f) continue;
        const float unit = t->size / laid.lineHeight;  // local units per pixel
        const Mat4 world = Mat4::trs(tr.position(), tr.rotation(), scale);
        engine::Color c = t->color;
        if (t->sharedMaterial()) {
            const engine::Color m = t->sharedMaterial()->color;
            c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
        }
        SurfacePaint paint;
        paint.color = c;
        paint.flags = LitVertex::kUnlit;
        engine::MeshData quads;
        for (const PlacedGlyph& g : laid.glyphs) {
            const auto base = static_cast<std::uint32_t>(quads.positions.size());
            quads.positions.insert(quads.positions.end(), {{g.x0 * unit, g.y0 * unit, 0},
                                                           {g.x1 * unit, g.y0 * unit, 0},
                                                           {g.x1 * unit, g.y1 * unit, 0},
                                                           {g.x0 * unit, g.y1 * unit, 0}});
            quads.uvs.insert(
                quads.uvs.end(),
                {{g.uv.u0, g.uv.v0}, {g.uv.u1, g.uv.v0}, {g.uv.u1, g.uv.v1}, {g.uv.u0, g.uv.v1}});
            quads.indices.insert(quads.indices.end(),
                                 {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        quads.normals.assign(quads.positions.size(), {0, 0, -1});
        text.append(quads, world, paint);
    }
    if (text.empty()) return;
    // The atlas grew while laying out: the glyphs before have stale texture coordinates.
    if (atlas_->generation() != atlasGeneration)
        return drawSceneText(scene, viewProjection, camera, stats);
    sceneTextMesh_.upload(text.vertices(), text.indices(), true);
    sceneText_.use();
    sceneText_.set("uViewProjection", viewProjection);
    sceneText_.set("uAtlas", 0);
    atlas_->bind();
    glDisable(GL_CULL_FACE);
    sceneTextMesh_.draw();
    stats.count(static_cast<long>(sceneTextMesh_.indexCount()));
}

void SceneRenderer::drawPlanarShadows(const Mat4& viewProjection,
                                      const engine::RenderSettings& settings, DrawStats& stats) {
    std::vector<const SceneBatch*> movers;
    float floor = 1e30f;
    for (const SceneBatch* b : batcher_.batches()) {
        if (b->isStatic || !b->castShadows || b->transparent) continue;
        movers.push_back(b);
        floor = std::min(floor, b->boundsMin.y);  // the strikers' soles: the floor they run on
    }
    if (movers.empty()) return;
    const engine::Light& sun = *pixelLights_.front();
    // As dark as the shadow map's shadows on a floor facing up: the sun's share of the light.
    const engine::Vec3 d = sun.direction().normalized();
    const float direct =
        std::max(0.0f, -d.y) * sun.intensity * (sun.color.r + sun.color.g + sun.color.b) / 3.0f;
    const float ambient =
        (settings.ambientLight.r + settings.ambientLight.g + settings.ambientLight.b) / 3.0f;
    const float darkness = direct + ambient > 0.0f ? direct / (direct + ambient) : 0.0f;

    GLint stencilBits = 0;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER,
                                          bound ? GL_DEPTH_STENCIL_ATTACHMENT : GL_STENCIL,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    planar_.use();
    planar_.set("uViewProjection", viewProjection);
    planar_.set("uLightDirection", d);
    // A centimetre up: over the court's painted layers, which lie a few millimetres above the
    // floor.
    planar_.set("uFloorHeight", floor + 0.012f);
    planar_.set("uDarkness", darkness);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Flattened along the light, a closed shape's sunlit side covers its whole shadow and
    // keeps its winding, while the side away from the light turns over: culled, it costs
    // nothing past the vertices.
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    if (stencilBits > 0) {
        // Each pixel darkened once, however many flattened triangles cover it (the stencil
        // was cleared with the camera's depth).
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glDepthMask(GL_FALSE);
    } else {
        // Without a stencil: the first shadow fragment's depth turns away the others.
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }
    for (const SceneBatch* b : movers) {
        b->mesh.draw();
        stats.count(static_cast<long>(b->mesh.indexCount()));
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void SceneRenderer::render(engine::Engine& engine, int width, int height, DrawStats& stats) {
    width_ = width;
    height_ = height;
    const engine::Scene& scene = engine.scene();
    const int linkedBefore = programsLinked_;
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    // Per-pixel lights, the first directional one that casts shadows moved to the front:
    // it is the one the shadow map is drawn for.
    pixelLights_ = engine::RenderModule::pixelLights(scene, engine.quality());
    if (pixelLights_.size() > static_cast<std::size_t>(Shaders::kMaxPixelLights))
        pixelLights_.resize(static_cast<std::size_t>(Shaders::kMaxPixelLights));
    vertexLights_.clear();
    for (engine::Light* l : scene.findComponents<engine::Light>())
        if (l->isLit() &&
            std::find(pixelLights_.begin(), pixelLights_.end(), l) == pixelLights_.end() &&
            vertexLights_.size() < static_cast<std::size_t>(Shaders::kMaxVertexLights))
            vertexLights_.push_back(l);
    shadowActive_ = false;
    const auto caster =
        std::find_if(pixelLights_.begin(), pixelLights_.end(), [&](const engine::Light* l) {
            return l->type == engine::LightType::Directional && l->castsShadows(engine.quality());
        });
    if (shadowsAvailable_ && caster != pixelLights_.end()) {
        std::rotate(pixelLights_.begin(), caster, caster + 1);
        shadowActive_ = true;
    }
    const engine::Vec3 sun = shadowActive_ ? pixelLights_.front()->direction() : engine::Vec3{};
    batcher_.update(scene, shadowActive_ ? &sun : nullptr);
    stats.rebuiltBatches += batcher_.rebuiltRoots();
    stats.meshBytes += batcher_.uploadedBytes();
    textures_.sweep();  // after the batches let go of the textures they no longer show
    if (shadowActive_) drawShadows(sun, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);

    const std::vector<engine::Camera*> cameras = engine::Camera::drawOrder(scene);
    if (cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    bool first = true;
    for (engine::Camera* c : cameras) {
        drawCamera(engine, *c, first, stats);
        first = false;
    }
    stats.programsLinked += programsLinked_ - linkedBefore;
}

void SceneRenderer::drawCamera(engine::Engine& engine, engine::Camera& camera, bool first,
                               DrawStats& stats) {
    const engine::Scene& scene = engine.scene();
    // The stencil (for the flattened shadows) is cleared with the depth it is packed with:
    // clearing it alone later would read and write every pixel of both.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    if (first) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    markCovered(width_, height_);
    const engine::Vec3 eye = camera.transform().position();
    const Mat4 viewProjection =
        Mat4::perspective(camera.fieldOfView, camera.aspect(), camera.nearClip, camera.farClip) *
        Mat4::view(eye, camera.transform().rotation());

    const engine::QualitySettings& quality = engine.quality();
    const engine::RenderModule* module = engine::renderOf(engine);
    const engine::RenderSettings settings = module ? module->settings() : engine::RenderSettings{};

    LightUniforms pixelLights, vertexLights;
    for (const engine::Light* l : pixelLights_) pixelLights.add(*l);
    for (const engine::Light* l : vertexLights_) vertexLights.add(*l);
    LitVariant variant;
    variant.pixelLights = pixelLights.count;
    variant.pixelPointMask = pixelLights.pointMask;
    variant.vertexLights = vertexLights.count;
    variant.vertexPointMask = vertexLights.pointMask;
    variant.shadow = shadowActive_;
    variant.fog = !settings.fog ? 0 : settings.fogMode == engine::FogMode::Linear ? 1 : 2;
    // The untextured and the textured program of this frame's lights, each reading the
    // shadow map or not (a surface no static shadow reaches), uniforms set once each.
    ShaderProgram* programs[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    for (int kind = 0; kind < 4; ++kind) {
        const int textured = kind & 1, read = kind >> 1;
        if (!read && (!shadowActive_ || !SceneBatcher::kSortByShadowReach)) continue;
        variant.textured = textured == 1;
        variant.shadowRead = read == 1;
        ShaderProgram* lit = litProgram(variant);
        programs[textured][read] = lit;
        if (!lit) continue;
        lit->use();
        lit->set("uViewProjection", viewProjection);
        lit->set("uCameraPosition", eye);
        lit->set("uAmbient", rgb(settings.ambientLight));
        if (pixelLights.count > 0) {
            glUniform4fv(lit->location("uLightPosition"), pixelLights.count, pixelLights.position);
            glUniform3fv(lit->location("uLightColor"), pixelLights.count, pixelLights.color);
            glUniform1fv(lit->location("uLightRange"), pixelLights.count, pixelLights.range);
        }
        if (vertexLights.count > 0) {
            glUniform4fv(lit->location("uVertexLightPosition"), vertexLights.count,
                         vertexLights.position);
            glUniform3fv(lit->location("uVertexLightColor"), vertexLights.count,
                         vertexLights.color);
            glUniform1fv(lit->location("uVertexLightRange"), vertexLights.count,
                         vertexLights.range);
        }
        glUniform4f(lit->location("uFog"), static_cast<float>(variant.fog), settings.fogDensity,
                    settings.fogStart, settings.fogEnd);
        lit->set("uFogColor", rgb(settings.fogColor));
        lit->set("uLightMatrix", shadowMap_.matrix());
        lit->set("uShadowBias", ShadowMap::kDepthBias);
        lit->set("uTexture", 0);
        lit->set("uShadowMap", 1);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glActiveTexture(GL_TEXTURE0);
    const int limit = quality.masterTextureLimit;
    ShaderProgram* current = nullptr;
    const auto use = [&](ShaderProgram* p) {
        if (p && p != current) p->use();
        current = p;
        return p != nullptr;
    };
    // A batch's sunlit triangles without the map, then those a static shadow may reach with
    // it (without shadows, all of them with the one program there is).
    const auto draw = [&](const SceneBatch* b) {
        ShaderProgram* const(&pair)[2] = programs[b->texture ? 1 : 0];
        const std::size_t all = b->mesh.indexCount();
        const std::size_t from = shadowActive_ ? std::min(b->shadedFrom, all) : 0;
        if (!pair[0] && !pair[1]) return;
        if (b->texture) glBindTexture(GL_TEXTURE_2D, textures_.get(b->texture, limit));
        if (from > 0 && use(pair[0])) {
            b->mesh.draw(0, from);
            stats.count(static_cast<long>(from));
        }
        if (from < all && use(pair[1])) {
            b->mesh.draw(from, all - from);
            stats.count(static_cast<long>(all - from));
        }
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the engine's meshes wind clockwise as seen from outside
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    std::vector<const SceneBatch*> opaque, transparent;
    for (const SceneBatch* b : batcher_.batches())
        (b->transparent ? transparent : opaque).push_back(b);
    // Near to far, so the depth test turns away hidden pixels before they are shaded. The
    // distance is to a batch's farthest point: the hall around the camera has its centre
    // close by but its floor and walls behind everything else, so it goes after the court
    // and the stands that cover most of it (about a third of a software GL's frame).
    std::stable_sort(opaque.begin(), opaque.end(), [&](const SceneBatch* a, const SceneBatch* b) {
        return a->farthestFrom(eye) < b->farthestFrom(eye);
    });
    for (const SceneBatch* b : opaque) draw(b);
    // A software GL starts drawing what it was given only at a flush: flushed here, its
    // drawing threads fill in the opaque scene while this thread hands over the shadows,
    // the see-through surfaces and the interface (a rally frame about a fifth shorter).
    glFlush();

    if (shadowActive_) drawPlanarShadows(viewProjection, settings, stats);
    current = nullptr;

    // See-through surfaces, far to near, over the opaque ones.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](const SceneBatch* a, const SceneBatch* b) {
                         return (a->centre() - eye).sqrLength() > (b->centre() - eye).sqrLength();
                     });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const SceneBatch* b : transparent) draw(b);

    // Text in the scene, then trails and lines (all see-through, over the rest).
    drawSceneText(scene, viewProjection, camera, stats);
    ribbons_.clear();
    ribbons_.addScene(scene, eye, engine.time().time);
    if (!ribbons_.geometry().empty()) {
        ribbonMesh_.upload(ribbons_.geometry().vertices(), ribbons_.geometry().indices(), true);
        ribbon_.use();
        ribbon_.set("uViewProjection", viewProjection);
        ribbonMesh_.draw();
        stats.count(static_cast<long>(ribbonMesh_.indexCount()));
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace velmora::frontend
