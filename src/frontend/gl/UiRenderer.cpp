/*
 * Turns the scene's interface into one vertex and index buffer and draws it in runs that share a
 * program, texture and sampler. `prepare` runs `build`, where the draw methods reduce everything
 * to calls of `quad`, which fills `pending_` and `culling_` in step. `finishBuild` then works out
 * what stays visible and `emit` writes the triangles and runs. `draw` sends them through
 * `drawBuilt`, laying the interface out again first if the atlas has grown since. Positions are
 * window pixels with the origin at the bottom left, and texture 0 in a quad or run means the
 * atlas.
 */
#include "frontend/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include "frontend/gl/Shaders.h"
#include "frontend/gl/SolidFirst.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace velmora::frontend {

using engine::Color;
using engine::UiRect;
using engine::UvRect;

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Maps coordinates within a picture to coordinates within the area that holds it. With `outer` u
// from 0.5 to 0.75 and `inner` u from 0.25 to 0.5, the result runs from 0.5625 to 0.625.
UvRect subRect(UvRect outer, UvRect inner) {
    const float du = outer.u1 - outer.u0, dv = outer.v1 - outer.v0;
    return {outer.u0 + du * inner.u0, outer.v0 + dv * inner.v0, outer.u0 + du * inner.u1,
            outer.v0 + dv * inner.v1};
}

// Pixels per canvas unit for an element, including the scales of its objects.
float pixelScale(const engine::GameObject& o) {
    // An element outside any canvas counts one unit as one pixel. Only the vertical scale is used,
    // without its sign, so a mirrored object keeps a positive text size.
    const engine::Canvas* canvas = engine::Canvas::rootOf(o);
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    return s * std::abs(o.transform().lossyScale().y);
}

}  // namespace

UiRenderer::UiRenderer() : font_(atlas_) {}

UiRenderer::~UiRenderer() {
    if (magnifiedSampler_) glDeleteSamplers(1, &magnifiedSampler_);
}

bool UiRenderer::init(const std::string& fontPath, const std::string& boldFontPath) {
    // A font that fails to load does not stop the setup: rectangles and pictures can still be
    // drawn, and the result is reported at the end. A failed program returns at once, and
    // `drawBuilt` then draws nothing.
    const bool fonts = font_.load(fontPath, boldFontPath);
    if (!program_.build("ui", Shaders::uiVertex(), Shaders::uiFragment())) return false;
    // A sampler bound to a unit overrides the texture's own filtering. This one reads the
    // full-size level alone, where the cache's textures would use their mipmaps.
    glGenSamplers(1, &magnifiedSampler_);
    glSamplerParameteri(magnifiedSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(magnifiedSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(magnifiedSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);  // as TextureCache's
    glSamplerParameteri(magnifiedSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The ui layout of Shaders.h: position in pixels, uv, colour.
    buffers_.create(sizeof(UiVertex), {{0, 2, GL_FLOAT, false, offsetof(UiVertex, x)},
                                       {2, 2, GL_FLOAT, false, offsetof(UiVertex, u)},
                                       {3, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, r)}});
    return fonts;
}

void UiRenderer::quad(float x0, float y0, float x1, float y1, UvRect uv, Color color,
                      const Clip& clip, GLuint texture, bool magnified, CoverCulling::Box solid,
                      bool white) {
    // Written as a negated comparison so that an alpha that is not a number is dropped too. Quads
    // of no area are common here, such as a bar filled to 0.
    if (!(color.a > 0.0f) || x1 <= x0 || y1 <= y0) return;
    CoverCulling::Piece piece{{x0, y0, x1, y1}, uv};
    if (clip.active) {
        // Cut to the viewport, the texture coordinates moving with the edges.
        const CoverCulling::Box inView{std::max(x0, clip.rect.min.x), std::max(y0, clip.rect.min.y),
                                       std::min(x1, clip.rect.max().x),
                                       std::min(y1, clip.rect.max().y)};
        if (inView.empty()) return;
        piece = CoverCulling::cut(piece, inView);
    }
    // From here on nothing returns early: `pending_` and `culling_` must each gain one entry,
    // since `emit` uses the same index for both.
    Pending q;
    q.texture = texture;
    q.magnified = magnified;
    q.r = GeometryBuilder::toByte(color.r);
    q.g = GeometryBuilder::toByte(color.g);
    q.b = GeometryBuilder::toByte(color.b);
    q.a = GeometryBuilder::toByte(color.a);
    // Only a quad drawn at full strength hides what lies under it.
    if (q.a != 255) solid = {};
    // White texels leave the colour as it is and full alpha needs no blending, so such a quad can
    // be drawn without reading a texture.
    q.plain = white && q.a == 255;
    pending_.push_back(q);
    culling_.add(piece.box, piece.uv, solid);
}

void UiRenderer::finishBuild() {
    // Must wait until all quads are in, because a quad can be hidden by ones added after it.
    culling_.resolve();
    // Without a program for them, the quads of one colour are drawn as the others.
    const bool plainProgram = plain_ && plain_->valid();
    plainQuads_.resize(pending_.size());
    for (std::size_t i = 0; i < pending_.size(); ++i)
        plainQuads_[i] = plainProgram && pending_[i].plain;
    SolidFirst::split(culling_, plainQuads_, first_, rest_);
    // The plain quads go into the index buffer ahead of the rest, so `drawBuilt` changes program
    // and blending no more than once between the two groups.
    for (const std::size_t i : first_) emit(i, true);
    for (const std::size_t i : rest_) emit(i, false);
}

void UiRenderer::emit(std::size_t i, bool plain) {
    const Pending& q = pending_[i];
    // A quad may have been cut into several pieces around what covers it; with no pieces left it
    // adds nothing.
    for (const CoverCulling::Piece& piece : culling_.pieces(i)) {
        // A new run starts only where the GL state must change. Plain runs read no texture, so a
        // different texture or sampler does not split them.
        if (runs_.empty() || runs_.back().plain != plain ||
            (!plain &&
             (runs_.back().texture != q.texture || runs_.back().magnified != q.magnified)))
            runs_.push_back({plain, q.texture, q.magnified, indices_.size(), 0});
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        UiVertex v;
        v.r = q.r;
        v.g = q.g;
        v.b = q.b;
        v.a = q.a;
        auto put = [&](float x, float y, float u, float vv) {
            v.x = x;
            v.y = y;
            v.u = u;
            v.v = vv;
            vertices_.push_back(v);
        };
        const CoverCulling::Box& b = piece.box;
        put(b.x0, b.y0, piece.uv.u0, piece.uv.v0);
        put(b.x1, b.y0, piece.uv.u1, piece.uv.v0);
        put(b.x1, b.y1, piece.uv.u1, piece.uv.v1);
        put(b.x0, b.y1, piece.uv.u0, piece.uv.v1);
        // Two triangles share the diagonal from bottom left to top right. With 8 vertices already
        // present, the indices are 8, 9, 10 and 8, 10, 11.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        runs_.back().count += 6;
    }
}

void UiRenderer::rect(const UiRect& r, Color color, const Clip& clip) {
    const CoverCulling::Box whole{r.min.x, r.min.y, r.max().x, r.max().y};
    // The whole rectangle is offered as solid and white; `quad` withdraws both when the colour is
    // translucent.
    quad(whole.x0, whole.y0, whole.x1, whole.y1, atlas_.whiteUv(), color, clip, 0, false, whole,
         true);
}

void UiRenderer::text(std::string_view s, float pixelSize, const UiRect& r,
                      engine::TextAlignment alignment, bool bold, Color color, const Clip& clip,
                      engine::TextOverflow overflow) {
    // Text of half a pixel or less is skipped, which also covers a size that is not a number.
    if (s.empty() || !(pixelSize > 0.5f) || !font_.loaded()) return;
    pixelSize = shownSize(pixelSize);
    const TextLayoutResult laid =
        TextLayout::layout(font_, s, pixelSize, r, alignment, bold, overflow);
    // 0 means no text has been laid out in this build. Text that gave no glyphs, such as spaces
    // alone, does not count.
    if (!laid.glyphs.empty() && (smallestTextPixels_ == 0.0f || pixelSize < smallestTextPixels_))
        smallestTextPixels_ = pixelSize;
    for (const PlacedGlyph& g : laid.glyphs) quad(g.x0, g.y0, g.x1, g.y1, g.uv, color, clip, 0);
}

void UiRenderer::drawImage(engine::Engine& engine, const engine::Image& image, Color color,
                           const Clip& clip, TextureCache& textures) {
    const engine::RectTransform* rt = image.rectTransform();
    UiRect r = rt->screenRect();
    // Without a sprite name the image is a plain rectangle. Filling shortens it from the right:
    // 200 pixels at a fill of 0.25 leave the left 50.
    if (image.sprite.empty()) {
        if (image.type == engine::Image::Type::Filled)
            r.size.x *= std::clamp(image.fillAmount, 0.0f, 1.0f);
        rect(r, color, clip);
        return;
    }
    const engine::RenderModule* module = engine::renderOf(engine);
    std::shared_ptr<engine::Texture> texture;
    UvRect inner{};
    float aspect = 1.0f;
    float opaqueInset = -1.0f;  // texels; negative: not known to be opaque anywhere
    int pictureWidth = 0, pictureHeight = 0;
    engine::Sprite::Slices slices{};
    // A sprite of that name wins over a texture of the same name. A bare texture leaves the
    // picture size at 0 and the inset negative, which turns off slicing and the solid box below.
    if (module) {
        if (const auto sprite = module->textures().sprite(image.sprite)) {
            texture = sprite->texture();
            inner = sprite->uv();
            opaqueInset = sprite->opaqueInset();
            slices = sprite->slices();
            // A sliced picture is drawn as its whole size, not as its corners' size.
            pictureWidth = slices.border > 0 ? slices.width : sprite->rect().width;
            pictureHeight = slices.border > 0 ? slices.height : sprite->rect().height;
            if (pictureHeight > 0)
                aspect = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
        } else if (const auto tex = module->textures().texture(image.sprite)) {
            texture = tex;
            aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
        }
    }
    if (!texture) {
        // `insert` reports whether the name is new, so each missing name is logged once and not in
        // every frame.
        if (missingSprites_.insert(image.sprite).second)
            engine::logWarning("no sprite or texture named '" + image.sprite +
                               "' to draw: a plain rectangle shows");
        rect(r, color, clip);
        return;
    }
    // Fits the picture inside the rectangle and centres it. A square picture in 200 x 100 becomes
    // 100 x 100, moved 50 to the right. This comes before filling, so a fill shortens the fitted
    // picture and not the original rectangle.
    if (image.preserveAspect && r.height() > 0.0f && aspect > 0.0f) {
        const float rectAspect = r.width() / r.height();
        if (rectAspect > aspect) {
            const float w = r.height() * aspect;
            r.min.x += (r.width() - w) * 0.5f;
            r.size.x = w;
        } else {
            const float h = r.width() / aspect;
            r.min.y += (r.height() - h) * 0.5f;
            r.size.y = h;
        }
    }
    UvRect uv{};
    GLuint gl = 0;
    bool magnified = false;
    // The atlas comes first, as its quads share runs with text and rectangles. A picture it
    // refuses, being too large or finding no room, is drawn from its own texture, and only there
    // does the quality's limit apply.
    if (const auto area = atlas_.place(texture)) {
        uv = subRect(atlas_.uv(*area), inner);
    } else {
        gl = textures.get(texture, engine.quality().masterTextureLimit);
        uv = inner;
        // The texture's full size: a copy halved by the quality's limit is magnified too.
        magnified = r.width() >= static_cast<float>(texture->width()) * (uv.u1 - uv.u0) &&
                    r.height() >= static_cast<float>(texture->height()) * (uv.v1 - uv.v0);
    }
    // Stays empty for filled images and for pictures with no known opaque part, which then hide
    // nothing beneath them.
    CoverCulling::Box solid{};
    if (image.type == engine::Image::Type::Filled) {
        const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
        r.size.x *= f;
        // A sliced picture is drawn whole over the shorter rect (a bar with its ends).
        if (slices.border == 0) uv.u1 = uv.u0 + (uv.u1 - uv.u0) * f;
    } else if (opaqueInset >= 0.0f && pictureWidth > 0 && pictureHeight > 0) {
        // The inset in window pixels, one texel and a pixel wider for the filtering.
        const float ix = (opaqueInset + 1.0f) * r.width() / static_cast<float>(pictureWidth) + 1.0f;
        // For example, an inset of 3 texels in a picture 64 texels high drawn 128 pixels high
        // gives (3 + 1) * 128 / 64 + 1 = 9 pixels at the top and the bottom.
        const float iy =
            (opaqueInset + 1.0f) * r.height() / static_cast<float>(pictureHeight) + 1.0f;
        solid = {r.min.x + ix, r.min.y + iy, r.max().x - ix, r.max().y - iy};
    }
    if (slices.border > 0 && pictureWidth > 0 && pictureHeight > 0) {
        drawSliced(r, uv, slices, texture->width(), texture->height(), color, clip, gl, solid);
        return;
    }
    quad(r.min.x, r.min.y, r.max().x, r.max().y, uv, color, clip, gl, magnified, solid);
}

void UiRenderer::drawSliced(const UiRect& r, UvRect uv, const engine::Sprite::Slices& slices,
                            int textureWidth, int textureHeight, Color color, const Clip& clip,
                            GLuint texture, CoverCulling::Box solid) {
    // The corners keep the size they have in the whole picture drawn over `r` (never more
    // than half of it); the middle row and column stretch between them.
    const float border = static_cast<float>(slices.border);
    // With a border of 8 in a picture 128 wide, drawn 256 wide, the corner is 8 * 256 / 128 = 16
    // pixels. The cap at half the width keeps the left and right columns from crossing in a short
    // bar.
    const float bx =
        std::min(border * r.width() / static_cast<float>(slices.width), 0.5f * r.width());
    const float by =
        std::min(border * r.height() / static_cast<float>(slices.height), 0.5f * r.height());
    // Texture steps are measured against the stored texture, not the whole picture's size: a
    // border of 8 in a texture 32 wide is a quarter of the u range, however wide the picture is
    // drawn.
    const float du = (uv.u1 - uv.u0) * border / static_cast<float>(textureWidth);
    const float dv = (uv.v1 - uv.v0) * border / static_cast<float>(textureHeight);
    const float xs[4] = {r.min.x, r.min.x + bx, r.max().x - bx, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + by, r.max().y - by, r.max().y};
    const float us[4] = {uv.u0, uv.u0 + du, uv.u1 - du, uv.u1};
    const float vs[4] = {uv.v0, uv.v0 + dv, uv.v1 - dv, uv.v1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A white middle is opaque all over, wherever the picture's inset puts `solid`.
            const bool whiteMiddle = slices.whiteMiddle && i == 1 && j == 1;
            // Nine quads from bottom left to top right; a row or column squeezed to nothing is
            // dropped by `quad`. Marking the white middle as white lets it be drawn with the plain
            // program.
            quad(xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j], us[i + 1], vs[j + 1]}, color,
                 clip, texture, false,
                 whiteMiddle ? CoverCulling::Box{xs[1], ys[1], xs[2], ys[2]} : solid, whiteMiddle);
        }
}

void UiRenderer::drawText(const engine::Text& t, Color color, const Clip& clip) {
    const engine::RectTransform* rt = t.rectTransform();
    const float size = static_cast<float>(t.fontSize) * pixelScale(t.gameObject());
    text(t.text, size, rt->screenRect(), t.alignment, t.bold, color, clip, t.overflow);
}

void UiRenderer::drawCarets(engine::Engine& engine) {
    // The caret blinks with a period of 1.06 seconds and shows for the first half of it. Real time
    // is used, so it does not depend on the game's own clock.
    const bool on = std::fmod(engine.time().realtimeSinceStartup, 1.06) < 0.53;
    if (!on || !font_.loaded()) return;
    for (const engine::InputField* f : engine.scene().findComponents<engine::InputField>()) {
        if (!f->isFocused() || !f->isActiveAndEnabled()) continue;
        const engine::Text* t = f->textComponent.get();
        if (!t || !t->rectTransform() || !t->isActiveAndEnabled()) continue;
        // The size, rectangle and options must match those `text` uses, `shownSize` included, or
        // the caret would drift away from the letters.
        const float size = shownSize(static_cast<float>(t->fontSize) * pixelScale(t->gameObject()));
        const TextLayoutResult laid =
            TextLayout::layout(font_, t->text, size, t->rectTransform()->screenRect(), t->alignment,
                               t->bold, t->overflow);
        const auto caret = TextLayout::caretAt(laid, f->caretPosition());
        // About a twelfth of the text size in whole pixels and at least one: size 20 gives 1.6,
        // rounded to 2, and size 10 gives 1.
        const float w = std::max(1.0f, std::round(size * 0.08f));
        rect({{caret.x, caret.y}, {w, laid.lineHeight}}, t->color, Clip{});
    }
}

// Open lists are added after the ordinary graphics and without a clip, so they lie on top and
// reach beyond any scroll view around them.
void UiRenderer::drawDropdowns(engine::Engine& engine) {
    for (const engine::Dropdown* d : engine.scene().findComponents<engine::Dropdown>()) {
        if (!d->isOpen() || !d->isActiveAndEnabled()) continue;
        const engine::Text* caption = d->captionText.get();
        const float scale = pixelScale(d->gameObject());
        // A dropdown without a caption falls back to a font size of 14 canvas units.
        const float size = static_cast<float>(caption ? caption->fontSize : 14) * scale;
        for (int i = 0; i < d->optionCount(); ++i) {
            const UiRect row = d->optionRect(i);
            const bool chosen = i == d->value();
            rect(row, chosen ? Color{0.78f, 0.86f, 1.0f, 1.0f} : Color{0.97f, 0.97f, 0.97f, 1.0f},
                 Clip{});
            // A dividing line along the row's bottom edge, one canvas unit thick but at least one
            // pixel, so it does not vanish at small scales.
            rect({row.min, {row.width(), std::max(1.0f, scale)}}, {0.7f, 0.7f, 0.7f, 1.0f}, Clip{});
            const engine::DropdownOption& o = d->options[static_cast<std::size_t>(i)];
            float textLeft = row.min.x + 8.0f * scale;
            if (!o.sprite.empty()) {
                if (const engine::RenderModule* module = engine::renderOf(engine)) {
                    const auto sprite = module->textures().sprite(o.sprite);
                    if (sprite && sprite->texture()) {
                        // The icon is drawn from the atlas alone. If it finds no place there it is
                        // left out, and the option's text keeps its left position.
                        if (const auto area = atlas_.place(sprite->texture())) {
                            // In a row 40 pixels high the icon is 32 high and 48 wide, with 4
                            // pixels free above and below. The text then starts 48 pixels plus 8
                            // canvas units further right.
                            const float side = row.height() * 0.8f;
                            const float y0 = row.min.y + row.height() * 0.1f;
                            quad(textLeft, y0, textLeft + side * 1.5f, y0 + side,
                                 subRect(atlas_.uv(*area), sprite->uv()), Color::white(), Clip{},
                                 0);
                            textLeft += side * 1.5f + 8.0f * scale;
                        }
                    }
                }
            }
            text(o.text, size, {{textLeft, row.min.y}, {row.max().x - textLeft, row.height()}},
                 engine::TextAlignment::MiddleLeft, false, {0.15f, 0.15f, 0.15f, 1.0f}, Clip{});
        }
    }
}

void UiRenderer::drawDebugLabels(engine::Engine& engine, int height) {
    for (const auto& label : engine.debugGui().labels()) {
        // Label rectangles count y downward from the top, so they are turned over: in a window 720
        // high, y = 10 with a height of 20 gives a bottom edge at 690.
        const UiRect r{
            {label.rect.x, static_cast<float>(height) - label.rect.y - label.rect.height},
            {label.rect.width, label.rect.height}};
        // A dark copy one pixel right and down goes in first, so the white text stays readable on
        // a bright background.
        text(label.text, 14.0f, {{r.min.x + 1.0f, r.min.y - 1.0f}, r.size},
             engine::TextAlignment::UpperLeft, false, {0, 0, 0, 0.8f}, Clip{});
        text(label.text, 14.0f, r, engine::TextAlignment::UpperLeft, false, Color::white(), Clip{});
    }
}

void UiRenderer::build(engine::Engine& engine, int width, int height, TextureCache& textures) {
    (void)width;
    // `prepare` may build twice in one frame, so each build starts from nothing and measures the
    // smallest text afresh.
    clearBuild();
    smallestTextPixels_ = 0.0f;
    const engine::Scene& scene = engine.scene();

    // The tint each selectable gives the graphic it colours.
    std::map<const engine::Graphic*, Color> tints;
    // Collected ahead of the drawing, since the graphic a selectable colours may sit on another
    // object. If two selectables colour the same graphic, the later one wins.
    for (const engine::Selectable* s : scene.findComponents<engine::Selectable>())
        if (s->enabled())
            if (const engine::Graphic* g = s->tintedGraphic()) tints[g] = s->currentTint();

    for (const engine::Graphic* g : engine::UiSystem::graphicsInDrawOrder(scene)) {
        if (!g->rectTransform()) continue;
        Clip clip;
        // The walk starts at the parent, so a scroll view does not cut a graphic on its own
        // object. Nested views narrow each other: 0 to 100 and 60 to 200 leave 60 to 100.
        for (const engine::GameObject* o = g->gameObject().parent(); o; o = o->parent()) {
            const engine::ScrollRect* s = o->getComponent<engine::ScrollRect>();
            if (!s || !s->isActiveAndEnabled()) continue;
            const UiRect v = s->viewRect();
            if (!clip.active) {
                clip = {v, true};
            } else {
                const engine::Vec2 lo{std::max(clip.rect.min.x, v.min.x),
                                      std::max(clip.rect.min.y, v.min.y)};
                const engine::Vec2 hi{std::min(clip.rect.max().x, v.max().x),
                                      std::min(clip.rect.max().y, v.max().y)};
                // Views that do not meet, such as 0 to 100 and 150 to 200, give a width of 0 and
                // not a negative one. The clip stays active, so `quad` drops everything in it.
                clip.rect = {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
            }
        }
        Color color = g->color;
        if (const auto it = tints.find(g); it != tints.end()) color = multiply(color, it->second);
        if (const auto* image = dynamic_cast<const engine::Image*>(g))
            drawImage(engine, *image, color, clip, textures);
        else if (const auto* t = dynamic_cast<const engine::Text*>(g))
            drawText(*t, color, clip);
    }
    // The order is the stacking order: carets over the graphics, open lists over the carets and
    // debug labels over all of them. `finishBuild` comes last because it needs the complete list.
    drawCarets(engine);
    drawDropdowns(engine);
    drawDebugLabels(engine, height);
    finishBuild();
}

void UiRenderer::prepare(engine::Engine& engine, int width, int height, TextureCache& textures) {
    const int atlasGeneration = atlas_.generation();
    build(engine, width, height, textures);
    // The atlas grew while building: what was laid out before has stale texture coordinates.
    if (atlas_.generation() != atlasGeneration) build(engine, width, height, textures);
    builtGeneration_ = atlas_.generation();
}

void UiRenderer::draw(engine::Engine& engine, int width, int height, TextureCache& textures,
                      DrawStats& stats) {
    // Text in the 3D scene grew the atlas after the interface was laid out.
    if (atlas_.generation() != builtGeneration_) prepare(engine, width, height, textures);
    drawBuilt(width, height, stats);
}

// The vectors keep their capacity when cleared, so later builds of similar size need few new
// allocations.
void UiRenderer::clearBuild() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    pending_.clear();
    culling_.clear();
}

// Draws one small quad for each kind of run, so the driver has met those programs, samplers and
// blend settings before a real frame needs them. It replaces whatever was built and leaves the
// lists empty, so `drawBuilt` returns at once until the interface is built again.
void UiRenderer::warmUp(TextureCache& textures) {
    clearBuild();
    // A plain quad large enough to be drawn first, with the plain program.
    quad(0.0f, 0.0f, 32.0f, 32.0f, atlas_.whiteUv(), Color::white(), Clip{}, 0, false,
         {0.0f, 0.0f, 32.0f, 32.0f}, true);
    for (const bool magnified : {false, true})
        quad(0.0f, 0.0f, 2.0f, 2.0f, {0.0f, 0.0f, 1.0f, 1.0f}, Color::white(), Clip{},
             textures.white(), magnified);
    finishBuild();
    DrawStats unused;
    drawBuilt(64, 64, unused);
    clearBuild();
}

void UiRenderer::drawBuilt(int width, int height, DrawStats& stats) {
    if (indices_.empty() || !program_.valid()) return;
    const Mat4 projection = Mat4::screen(static_cast<float>(width), static_cast<float>(height));
    glViewport(0, 0, width, height);
    // Depth plays no part: what is drawn later covers what is drawn earlier.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Alpha has its own factors so the target's coverage adds up properly. Alpha 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75 and leave the target partly
    // transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    buffers_.upload(vertices_, indices_, GL_STREAM_DRAW);
    const ShaderProgram* current = nullptr;
    for (const Run& run : runs_) {
        // `plain_` may be null, but `finishBuild` marks quads plain only when it is there and
        // valid.
        ShaderProgram& p = run.plain ? *plain_ : program_;
        if (&p != current) {
            p.use();
            if (run.plain) {
                p.set("uViewProjection", projection);
                glDisable(GL_BLEND);
            } else {
                p.set("uProjection", projection);
                p.set("uAtlas", 0);
                glEnable(GL_BLEND);
            }
            current = &p;
        }
        if (!run.plain) {
            if (run.texture == 0) {
                // This also sends the glyphs and pictures queued during the build, so they reach
                // the GPU just before the first run that reads them.
                atlas_.bind();
            } else {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, run.texture);
            }
            // Sampler 0 hands filtering back to the texture's own settings. It is set for each
            // textured run, since the one before may have been magnified.
            glBindSampler(0, run.magnified ? magnifiedSampler_ : 0);
        }
        buffers_.drawTriangles(run.first, run.count);
        stats.count(static_cast<long>(run.count));
    }
    // A sampler left on unit 0 would override the filtering of whatever texture is bound there
    // next. Depth testing goes back on and blending off, while face culling stays off and the
    // viewport stays as set here.
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace velmora::frontend
