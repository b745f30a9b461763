#include "frontend/gl/Shaders.h"

#include <string>

namespace velmora::frontend {

namespace {

// Directional light i travels along u<Kind>LightPosition[i].xyz; point light i shines from
// it out to u<Kind>LightRange[i]. The code for each is written out (no loops, no branches).
std::string lightTerm(const std::string& kind, int i, bool point, const std::string& at,
                      const std::string& out) {
    const std::string k = "[" + std::to_string(i) + "]";
    const std::string pos = "u" + kind + "LightPosition" + k;
    const std::string range = "u" + kind + "LightRange" + k;
    std::string code;
    if (point) {
        code += "    toLight = " + pos + ".xyz - " + at +
                ";\n"
                "    atten = clamp(1.0 - dot(toLight, toLight) / max(" +
                range + " * " + range +
                ", 0.0001), 0.0, 1.0);\n"
                "    atten *= atten;\n"
                "    toLight = normalize(toLight);\n";
    } else {
        code += "    toLight = -" + pos + ".xyz;\n    atten = 1.0;\n";
    }
    code += "    " + out + " += u" + kind + "LightColor" + k +
            " * (max(dot(n, toLight), 0.0) * atten);\n";
    return code;
}

std::string defines(const LitVariant& v) {
    const bool anyPixelPoint = (v.pixelPointMask & ((1 << v.pixelLights) - 1)) != 0;
    return "#version 300 es\n#define PIXEL_LIGHTS " + std::to_string(v.pixelLights) +
           "\n#define VERTEX_LIGHTS " + std::to_string(v.vertexLights) + "\n#define SHADOW " +
           std::string(v.shadow ? "1" : "0") + "\n#define SHADOW_READ " +
           std::string(v.shadow && v.shadowRead ? "1" : "0") + "\n#define FOG " +
           std::to_string(v.fog) + "\n#define PIXEL_POINTS " +
           std::string(anyPixelPoint ? "1" : "0") + "\n#define TEXTURED " +
           std::string(v.textured ? "1" : "0") + "\n";
}

// The colour, and with `uv` the texture coordinates, handed on to the fragments unlit;
// aPosition (a `positionType`) placed by the `matrix` uniform as `homogeneous`.
std::string passThroughVertex(const std::string& positionType, bool uv, const std::string& matrix,
                              const std::string& homogeneous) {
    std::string s = "#version 300 es\nprecision highp float;\nlayout(location = 0) in " +
                    positionType + " aPosition;\n";
    if (uv) s += "layout(location = 2) in vec2 aUv;\n";
    s += "layout(location = 3) in vec4 aColor;\nuniform mat4 " + matrix + ";\n";
    if (uv) s += "out vec2 vUv;\n";
    s += "out vec4 vColor;\nvoid main() {\n";
    if (uv) s += "    vUv = aUv;\n";
    return s + "    vColor = aColor;\n    gl_Position = " + matrix + " * " + homogeneous + ";\n}\n";
}

// The vertex colour, or with `atlas` the atlas texel times it.
std::string passThroughFragment(bool atlas) {
    std::string s = "#version 300 es\nprecision mediump float;\n";
    if (atlas) s += "in vec2 vUv;\n";
    s += "in vec4 vColor;\n";
    if (atlas) s += "uniform sampler2D uAtlas;\n";
    return s + "out vec4 fragColor;\nvoid main() { fragColor = " +
           (atlas ? "texture(uAtlas, vUv) * vColor" : "vColor") + "; }\n";
}

}  // namespace

// Lighting is worked out at the vertices wherever that gives the same picture: a
// directional light's diffuse term is constant over a flat face, and fog and emission
// fold into the vertex colours, so only shadows (and point lights, when there are
// per-pixel ones) are done per pixel. An untextured surface's fragment shader is then a
// shadow read and a multiply-add, which keeps a software rasteriser at frame rate.
//
// What reaches the fragments: vBase, the surface's colour under the unshadowed light
// (plus emission and fog when untextured); vSun, its colour under the shadow-casting
// light including the highlight; for textured surfaces vAdd, the part the texture does
// not tint (emission, fog).
std::string Shaders::litVertex(const LitVariant& v) {
    std::string lights;
    std::string sun;
    for (int i = 0; i < v.pixelLights; ++i) {
        if ((v.pixelPointMask >> i) & 1) continue;  // per pixel
        if (i == 0 && v.shadow) {
            sun += lightTerm("", i, false, "aPosition", "sun");
            // The highlight of the sun: the half-angle term to the 16th power, by squaring.
            sun +=
                "    h = max(dot(n, normalize(toLight + toEye)), 0.0);\n"
                "    h *= h; h *= h; h *= h; h *= h;\n"
                "    gloss = uLightColor[0] * (h * 0.15 * step(0.001, dot(n, toLight)));\n";
        } else {
            lights += lightTerm("", i, false, "aPosition", "sum");
        }
    }
    for (int i = 0; i < v.vertexLights; ++i)
        lights += lightTerm("Vertex", i, (v.vertexPointMask >> i) & 1, "aPosition", "sum");
    return defines(v) + R"(precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
uniform float uShadowBias;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uFog;
uniform vec3 uFogColor;
#if PIXEL_LIGHTS > 0
uniform vec4 uLightPosition[PIXEL_LIGHTS];
uniform vec3 uLightColor[PIXEL_LIGHTS];
uniform float uLightRange[PIXEL_LIGHTS];
#endif
#if VERTEX_LIGHTS > 0
uniform vec4 uVertexLightPosition[VERTEX_LIGHTS];
uniform vec3 uVertexLightColor[VERTEX_LIGHTS];
uniform float uVertexLightRange[VERTEX_LIGHTS];
#endif
out vec4 vBase;
#if TEXTURED
out vec2 vUv;
out vec3 vAdd;
#endif
#if SHADOW_READ
out vec3 vSun;
out vec3 vShadow;
#endif
#if PIXEL_POINTS
out vec3 vWorld;
out vec3 vNormal;
out vec3 vTint;
#endif

void main() {
    float flags = floor(aEmission.a * 255.0 + 0.5);
    float unlit = mod(flags, 2.0);
    float receives = mod(floor(flags / 2.0), 2.0);
    vec3 n = normalize(aNormal);
    vec3 toEye = normalize(uCameraPosition - aPosition);
    vec3 toLight;
    float atten;
    float h;
    vec3 sum = uAmbient;
    vec3 sun = vec3(0.0);
    vec3 gloss = vec3(0.0);
)" + lights +
           sun + R"(
    // An unlit surface shows its own colour.
    sum = mix(sum, vec3(1.0), unlit);
    float keep = 1.0;
#if FOG == 1
    float fogSpan = max(uFog.w - uFog.z, 0.001);
    keep = clamp((uFog.w - length(uCameraPosition - aPosition)) / fogSpan, 0.0, 1.0);
#elif FOG == 2
    keep = clamp(exp(-uFog.y * length(uCameraPosition - aPosition)), 0.0, 1.0);
#endif
    vec3 fog = FOG > 0 ? uFogColor * (1.0 - keep) : vec3(0.0);
#if TEXTURED
    vUv = aUv;
    vBase = vec4(aColor.rgb * sum * keep, aColor.a);
    vAdd = aEmission.rgb * keep + fog;
#else
    vBase = vec4((aColor.rgb * sum + aEmission.rgb) * keep + fog, aColor.a);
#endif
#if SHADOW_READ
    vSun = (aColor.rgb * sun + gloss) * ((1.0 - unlit) * keep);
    vec4 s = uLightMatrix * vec4(aPosition, 1.0);
    vShadow = s.xyz / s.w * 0.5 + 0.5;
    // A surface that takes no shadow compares in front of everything.
    vShadow.z = receives > 0.5 ? vShadow.z - uShadowBias : -1.0;
#elif SHADOW
    // Sunlit wherever it is seen: the sun's light joins the rest here.
    vBase.rgb += (aColor.rgb * sun + gloss) * ((1.0 - unlit) * keep);
#endif
#if PIXEL_POINTS
    vWorld = aPosition;
    vNormal = aNormal;
    vTint = aColor.rgb * ((1.0 - unlit) * keep);
#endif
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

std::string Shaders::litFragment(const LitVariant& v) {
    std::string points;
    for (int i = 0; i < v.pixelLights; ++i)
        if ((v.pixelPointMask >> i) & 1) points += lightTerm("", i, true, "vWorld", "pointLight");
    return defines(v) + R"(precision highp float;
precision mediump sampler2DShadow;
in vec4 vBase;
#if TEXTURED
in vec2 vUv;
in vec3 vAdd;
uniform sampler2D uTexture;
#endif
#if SHADOW_READ
in vec3 vSun;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#if PIXEL_POINTS
in vec3 vWorld;
in vec3 vNormal;
in vec3 vTint;
uniform vec4 uLightPosition[PIXEL_LIGHTS];
uniform vec3 uLightColor[PIXEL_LIGHTS];
uniform float uLightRange[PIXEL_LIGHTS];
#endif
out vec4 fragColor;

void main() {
    vec3 color = vBase.rgb;
#if SHADOW_READ
    // One depth comparison against the static shadow map.
    color += vSun * texture(uShadowMap, vShadow);
#endif
#if PIXEL_POINTS
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight;
    float atten;
    vec3 pointLight = vec3(0.0);
)" + points +
           R"(
    color += vTint * pointLight;
#endif
#if TEXTURED
    vec4 texel = texture(uTexture, vUv);
    fragColor = vec4(texel.rgb * color + vAdd, texel.a * vBase.a);
#else
    fragColor = vec4(color, vBase.a);
#endif
}
)";
}

const char* Shaders::shadowVertex() {
    return R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMatrix;
out float vHeight;
void main() {
    vHeight = aPosition.y;
    gl_Position = uLightMatrix * vec4(aPosition, 1.0);
}
)";
}

const char* Shaders::shadowFragment() {
    return R"(#version 300 es
precision highp float;
in float vHeight;
uniform float uCasterTop;
// A hall's roof and lights above the casters' height throw no shadow on the court.
void main() {
    if (vHeight > uCasterTop) discard;
}
)";
}

const char* Shaders::planarShadowVertex() {
    return R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform float uFloorHeight;
void main() {
    // Slide the point along the light onto the floor (never below it, never up to it).
    float above = max(aPosition.y - uFloorHeight, 0.0);
    vec3 p = aPosition - uLightDirection * (above / min(uLightDirection.y, -0.05));
    p.y = uFloorHeight;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";
}

const char* Shaders::planarShadowFragment() {
    return R"(#version 300 es
precision mediump float;
uniform float uDarkness;
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 0.0, uDarkness); }
)";
}

const char* Shaders::sceneTextVertex() {
    static const std::string source =
        passThroughVertex("vec3", true, "uViewProjection", "vec4(aPosition, 1.0)");
    return source.c_str();
}

const char* Shaders::sceneTextFragment() { return uiFragment(); }

const char* Shaders::ribbonVertex() {
    static const std::string source =
        passThroughVertex("vec3", false, "uViewProjection", "vec4(aPosition, 1.0)");
    return source.c_str();
}

const char* Shaders::ribbonFragment() {
    static const std::string source = passThroughFragment(false);
    return source.c_str();
}

const char* Shaders::uiVertex() {
    static const std::string source =
        passThroughVertex("vec2", true, "uProjection", "vec4(aPosition, 0.0, 1.0)");
    return source.c_str();
}

// Pictures and glyphs alike: the atlas texel (white with coverage for a glyph) times the colour.
const char* Shaders::uiFragment() {
    static const std::string source = passThroughFragment(true);
    return source.c_str();
}

}  // namespace velmora::frontend
