#pragma once
// Draws the user interface model over the 3D scene: every shown graphic in the model's
// draw order (images with their sprites, tinted by the state of the button, slider,
// drop-down or text field they belong to; filled images; texts), the focused text
// field's blinking caret, open drop-down lists on top, and the debug overlay's labels.
// Everything is gathered into one vertex buffer per frame and drawn from the UiAtlas in
// one draw call (a sprite too big for the atlas adds one), after one draw of the quads of
// a single opaque colour that can go first, with no texture read and no blending
// (SolidFirst). Elements under a scroll view
// are cut to its viewport on the CPU, so clipping costs no extra draw calls; what a later
// opaque picture hides is cut away the same way (CoverCulling).
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "frontend/gl/CoverCulling.h"
#include "frontend/gl/DrawStats.h"
#include "frontend/gl/FontAtlas.h"
#include "frontend/gl/GeometryBuilder.h"
#include "frontend/gl/ShaderProgram.h"
#include "frontend/gl/TextLayout.h"
#include "frontend/gl/TextureCache.h"
#include "frontend/gl/UiAtlas.h"
#include "frontend/gl/VertexBuffers.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiRect.h"

namespace velmora::engine {
class Engine;
class Image;
class Text;
class Graphic;
}  // namespace velmora::engine

namespace velmora::frontend {

struct UiVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Compiles the shader and loads the fonts; false when either fails.
    bool init(const std::string& fontPath, const std::string& boldFontPath);
    // The program of vertex colours alone (Shaders::ribbonVertex) the quads of one opaque
    // colour are drawn with, shared with the scene's trails: a software GL keeps about a
    // megabyte for each linked program. None: they are drawn with the rest.
    void setPlainProgram(ShaderProgram* program) { plain_ = program; }
    // Builds the interface for a `width` x `height` pixel window, then draws it; the frame's
    // 3D scene goes between the two, to learn what the interface covers.
    void prepare(engine::Engine& engine, int width, int height, TextureCache& textures);
    void draw(engine::Engine& engine, int width, int height, TextureCache& textures,
              DrawStats& stats);
    // The largest window rectangles (pixels, origin bottom left) the prepared interface
    // fills with fully opaque pixels.
    const std::vector<CoverCulling::Box>& covers() const { return culling_.covers(); }

    // Draws a tiny quad from the atlas and from a texture of its own (both samplers) into the bound
    // framebuffer, so a software GL compiles the interface's code at start (see
    // SceneRenderer::warmUp); the caller clears the framebuffer after.
    void warmUp(TextureCache& textures);
    // Builds the frame's quads without drawing (prepare, twice if the atlas grows).
    void build(engine::Engine& engine, int width, int height, TextureCache& textures);
    std::size_t quadCount() const { return indices_.size() / 6; }

    // No text is drawn smaller than this many pixels (a phone's smallest readable size);
    // 0, the default, draws every text at its own size.
    void setMinimumTextPixels(float pixels) { minimumTextPixels_ = pixels; }
    // The pixel size of the smallest text the last build drew; 0 when it drew none.
    float smallestTextPixels() const { return smallestTextPixels_; }
    FontAtlas& font() { return font_; }
    UiAtlas& atlas() { return atlas_; }

private:
    struct Clip {
        engine::UiRect rect{};
        bool active = false;
    };
    // `solid`: the part of the quad its picture fills with fully opaque texels; `white`:
    // every texel it reads is opaque white, so at full strength it is its colour alone.
    void quad(float x0, float y0, float x1, float y1, engine::UvRect uv, engine::Color color,
              const Clip& clip, GLuint texture, bool magnified = false,
              CoverCulling::Box solid = {}, bool white = false);
    // Turns the quads gathered, less what later opaque ones hide, into vertices and runs:
    // the quads of one colour SolidFirst lets go first, then the rest.
    void finishBuild();
    // Appends what shows of pending quad `i` to the vertices, in a plain run or not.
    void emit(std::size_t i, bool plain);
    // Forgets the last build's quads, vertices and runs.
    void clearBuild();
    void rect(const engine::UiRect& r, engine::Color color, const Clip& clip);
    void text(std::string_view s, float pixelSize, const engine::UiRect& r,
              engine::TextAlignment alignment, bool bold, engine::Color color, const Clip& clip,
              engine::TextOverflow overflow = engine::TextOverflow::Wrap);
    void drawImage(engine::Engine& engine, const engine::Image& image, engine::Color color,
                   const Clip& clip, TextureCache& textures);
    // A picture in nine slices (Sprite::Slices) over `r`; `uv` is its sprite's whole rect
    // in a texture of that size.
    void drawSliced(const engine::UiRect& r, engine::UvRect uv,
                    const engine::Sprite::Slices& slices, int textureWidth, int textureHeight,
                    engine::Color color, const Clip& clip, GLuint texture, CoverCulling::Box solid);
    void drawText(const engine::Text& t, engine::Color color, const Clip& clip);
    void drawCarets(engine::Engine& engine);
    void drawDropdowns(engine::Engine& engine);
    void drawDebugLabels(engine::Engine& engine, int height);
    // Draws the built quads over a `width` x `height` pixel window.
    void drawBuilt(int width, int height, DrawStats& stats);

    UiAtlas atlas_;
    FontAtlas font_;
    ShaderProgram program_;
    ShaderProgram* plain_ = nullptr;  // the quads of one colour drawn first (SolidFirst)
    VertexBuffers buffers_;
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    struct Run {
        bool plain = false;  // the quads of one opaque colour: no texture, no blending
        GLuint texture = 0;  // 0: the atlas
        // A texture of its own drawn at its size or larger: read through magnifiedSampler_.
        bool magnified = false;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    std::vector<Run> runs_;
    // The build's quads in draw order (their rectangles and texture coordinates are in
    // culling_), made into vertices by finishBuild.
    struct Pending {
        GLuint texture = 0;
        bool magnified = false;
        bool plain = false;  // one opaque colour throughout
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    std::vector<Pending> pending_;
    CoverCulling culling_;
    std::vector<bool> plainQuads_;
    std::vector<std::size_t> first_, rest_;
    int builtGeneration_ = -1;
    // Plain bilinear reads for the big pictures drawn from their own (mipmapped) textures
    // at their size or larger: the same pixels as the texture's own filtering there, for
    // about a quarter less of a software GL's time on a menu's card.
    GLuint magnifiedSampler_ = 0;
    std::set<std::string> missingSprites_;
    float minimumTextPixels_ = 0.0f;
    float smallestTextPixels_ = 0.0f;
    // A text's pixel size raised to the minimum.
    float shownSize(float pixelSize) const { return std::max(pixelSize, minimumTextPixels_); }
};

}  // namespace velmora::frontend
