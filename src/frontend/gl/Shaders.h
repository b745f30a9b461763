#pragma once
// The renderer's GLSL ES 3.00 sources, written once for the desktop (OpenGL ES 3 through
// Mesa) and the web build (WebGL2): lit surfaces with a directional shadow map and fog,
// unlit coloured ribbons (trails and lines), the shadow depth pass, and the user
// interface (sprites and glyph bitmaps from one atlas).
//
// Vertex layouts (attribute locations):
//   lit:    0 position, 1 normal, 2 uv, 3 colour (normalised bytes), 4 emission rgb + flags
//           (flags byte: 1 unlit, 2 receives shadows);
//   ribbon: 0 position, 3 colour; planar shadow: 0 position;
//   ui:     0 position (pixels), 2 uv, 3 colour.
#include <string>

namespace velmora::frontend {

// What a lit program is built for: its lights, shadow and fog are fixed when it is
// compiled, so the shaders carry no loops or branches over them (a software rasteriser
// runs every branch of a shader for every pixel).
struct LitVariant {
    int pixelLights = 1;     // 0..kMaxPixelLights; light 0 casts the shadow when `shadow`
    int pixelPointMask = 0;  // bit i: pixel light i is a point light (else directional)
    int vertexLights = 0;    // 0..kMaxVertexLights
    int vertexPointMask = 0;
    bool shadow = false;
    // With `shadow`: the map is read. Without, light 0 shines unshadowed but as bright (its
    // highlight too) as where the map finds it lit: for surfaces no static shadow reaches.
    bool shadowRead = true;
    int fog = 0;            // 0 none, 1 linear, 2 exponential
    bool textured = false;  // untextured surfaces skip the texture read

    int key() const {
        return pixelLights | (pixelPointMask << 3) | (vertexLights << 7) | (vertexPointMask << 10) |
               (shadow ? 1 << 14 : 0) | (fog << 15) | (textured ? 1 << 17 : 0) |
               (shadow && !shadowRead ? 1 << 18 : 0);
    }
};

struct Shaders {
    static std::string litVertex(const LitVariant& variant);
    static std::string litFragment(const LitVariant& variant);
    static const char* shadowVertex();
    static const char* shadowFragment();
    // What moves throws its shadow as its own triangles flattened onto the floor along
    // the light, drawn dark and see-through (each pixel once, by the stencil).
    static const char* planarShadowVertex();
    static const char* planarShadowFragment();
    // Text in the scene (TextMesh): glyph quads in world space, read from the interface atlas.
    static const char* sceneTextVertex();
    static const char* sceneTextFragment();
    // Vertex colours alone: the trails and lines, and the interface's quads of one opaque
    // colour (SolidFirst; their 2D positions read with z 0).
    static const char* ribbonVertex();
    static const char* ribbonFragment();
    static const char* uiVertex();
    static const char* uiFragment();

    // Most lights a lit surface takes per pixel and per vertex.
    static constexpr int kMaxPixelLights = 4;
    static constexpr int kMaxVertexLights = 4;
};

}  // namespace velmora::frontend
