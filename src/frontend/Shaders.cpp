/*
 * Puts together the GLSL ES 3.00 source text for the lit, shadow, ribbon and UI programs and hands
 * it back as strings. The lit pair is built to order from a LitVariant: preprocessor switches come
 * first, then fixed text with an unrolled block of light code spliced into main(). The two stages
 * of a program must agree on their varyings, and attributes keep the same location wherever they
 * appear, such as colour at 3, so vertex layouts depend on these numbers. Nothing is kept between
 * calls.
 */
#include "frontend/Shaders.h"

#include <string>

namespace velmora::frontend {

namespace {

// The code of `count` lights, unrolled, each of its kind: directional lights travel along
// u<Kind>LightPosition.xyz, point lights shine from it out to their range. Per pixel (`perPixel`)
// a light also gives a highlight, and light 0 is dimmed by the shadow map when SHADOW is on.
std::string lightTerms(const std::string& kind, const std::string& at, int count, int pointMask, bool perPixel) {
    // The text relies on names the surrounding shader declares: toLight, atten and n in both
    // stages, sum at the vertices, and light, specular, lambert, h and toEye per pixel. A count of
    // 0 gives an empty string.
    std::string code;
    for (int i = 0; i < count; ++i) {
        const std::string k = "[" + std::to_string(i) + "]";
        const std::string pos = "u" + kind + "LightPosition" + k;
        // Bit i makes light i a point light: a mask of 5 with three lights gives point,
        // directional, point.
        if (pointMask & (1 << i)) {
            // The falloff is (1 - d²/r²)²: about 0.56 at half the range, 0 from the range
            // outwards. It needs the real distance, so toLight is normalized last; the 0.0001
            // keeps a zero range from dividing by zero.
            code += "    toLight = " + pos + ".xyz - " + at + ";\n"
                    "    atten = clamp(1.0 - dot(toLight, toLight) / max(u" + kind + "LightRange" + k +
                    " * u" + kind + "LightRange" + k + ", 0.0001), 0.0, 1.0);\n"
                    "    atten *= atten;\n"
                    "    toLight = normalize(toLight);\n";
        } else {
            // The direction is not normalized here, so the uniform must hold a unit vector for the
            // later dot products to be cosines.
            code += "    toLight = -" + pos + ".xyz;\n    atten = 1.0;\n";
        }
        if (!perPixel) {
            code += "    sum += uVertexLightColor" + k + " * (max(dot(n, toLight), 0.0) * atten);\n";
            continue;
        }
        // Placed ahead of the diffuse and highlight lines so that atten darkens both. Where
        // vReceive is 0 the mix yields 1 and the map has no effect.
        if (i == 0)
            code += "#if SHADOW\n"
                    "    // One filtered comparison: the sampler blends the four nearest depth tests.\n"
                    "    atten *= mix(1.0, texture(uShadowMap, vec3(vShadow.xy, vShadow.z - uShadowBias)), vReceive);\n"
                    "#endif\n";
        // A half-angle cosine of 0.9 ends near 0.19 after the four squarings, and 0.15 of that is
        // added. The step drops the highlight where the surface faces away from the light, since h
        // alone can still be positive there.
        code += "    lambert = max(dot(n, toLight), 0.0);\n"
                "    light += uLightColor" + k + " * (lambert * atten);\n"
                "    // A small highlight: the half-angle term to the 16th power, by squaring.\n"
                "    h = max(dot(n, normalize(toLight + toEye)), 0.0);\n"
                "    h *= h; h *= h; h *= h; h *= h;\n"
                "    specular += uLightColor" + k + " * (h * 0.15 * atten * step(0.001, lambert));\n";
    }
    return code;
}

std::string defines(const LitVariant& v) {
    // The #version line has to open the shader, so this text leads both lit stages. The shadow
    // flag is spelled 1 or 0 because #if needs an integer.
    return "#version 300 es\n#define PIXEL_LIGHTS " + std::to_string(v.pixelLights) + "\n#define VERTEX_LIGHTS " +
           std::to_string(v.vertexLights) + "\n#define SHADOW " + std::string(v.shadow ? "1" : "0") +
           "\n#define FOG " + std::to_string(v.fog) + "\n";
}

}  // namespace

std::string Shaders::litVertex(const LitVariant& variant) {
    // Positions go straight to vWorld, so vertices must already be in world space. The emission's
    // alpha carries two flags: a byte of 3 sets both vUnlit and vReceive, a byte of 2 only
    // vReceive. vShadow is moved from clip range to texture range, -1 to 0 and 1 to 1.
    return defines(variant) + R"(precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
uniform vec3 uAmbient;
#if VERTEX_LIGHTS > 0
uniform vec4 uVertexLightPosition[VERTEX_LIGHTS];
uniform vec3 uVertexLightColor[VERTEX_LIGHTS];
uniform float uVertexLightRange[VERTEX_LIGHTS];
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec3 vBaseLight;
out vec3 vShadow;
out float vUnlit;
out float vReceive;

void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vUv = aUv;
    vColor = aColor;
    vEmission = aEmission.rgb;
    float flags = floor(aEmission.a * 255.0 + 0.5);
    vUnlit = mod(flags, 2.0);
    vReceive = mod(floor(flags / 2.0), 2.0);
#if SHADOW
    vec4 s = uLightMatrix * vec4(aPosition, 1.0);
    vShadow = s.xyz / s.w * 0.5 + 0.5;
#else
    vShadow = vec3(0.0);
#endif
    // Ambient light and the lights past the per-pixel ones, diffuse only, at the vertices.
    vec3 sum = uAmbient;
#if VERTEX_LIGHTS > 0
    vec3 n = normalize(aNormal);
    vec3 toLight;
    float atten;
)" + lightTerms("Vertex", "aPosition", variant.vertexLights, variant.vertexPointMask, false) + R"(
#endif
    vBaseLight = sum;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

std::string Shaders::litFragment(const LitVariant& variant) {
    // Light starts from the vertex stage's sum, the per-pixel lights add to it, and vUnlit
    // switches back to the plain base colour. Emission is added before fog, so fog hides it too.
    // Linear fog from 10 to 30 keeps half the colour at distance 20; a FOG value other than 1 or 2
    // leaves the colour alone.
    return defines(variant) + R"(precision highp float;
precision mediump sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec3 vBaseLight;
in vec3 vShadow;
in float vUnlit;
in float vReceive;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowBias;
uniform vec3 uCameraPosition;
uniform vec4 uFog;
uniform vec3 uFogColor;
#if PIXEL_LIGHTS > 0
uniform vec4 uLightPosition[PIXEL_LIGHTS];
uniform vec3 uLightColor[PIXEL_LIGHTS];
uniform float uLightRange[PIXEL_LIGHTS];
#endif
out vec4 fragColor;

void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 light = vBaseLight;
    vec3 specular = vec3(0.0);
#if PIXEL_LIGHTS > 0
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 toLight;
    float atten;
    float lambert;
    float h;
)" + lightTerms("", "vWorld", variant.pixelLights, variant.pixelPointMask, true) + R"(
#endif
    vec3 color = mix(base.rgb * light + specular, base.rgb, vUnlit) + vEmission;
#if FOG == 1
    float keep = clamp((uFog.w - length(uCameraPosition - vWorld)) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
    color = mix(uFogColor, color, keep);
#elif FOG == 2
    color = mix(uFogColor, color, clamp(exp(-uFog.y * length(uCameraPosition - vWorld)), 0.0, 1.0));
#endif
    fragColor = vec4(color, base.a);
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
    // Discarding works per fragment, so a triangle that crosses uCasterTop still writes depth for
    // its lower part.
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

const char* Shaders::ribbonVertex() {
    return R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

const char* Shaders::ribbonFragment() {
    return R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
}

const char* Shaders::uiVertex() {
    return R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 5) in float aMode;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";
}

const char* Shaders::uiFragment() {
    // The width follows how fast the distance changes on screen: a change of 0.1 per pixel gives w
    // = 0.07, so alpha rises between 0.43 and 0.57. The lower clamp keeps the two smoothstep edges
    // apart, as equal edges are undefined.
    return R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uAtlas, vUv);
    if (vMode > 0.5) {
        // Distance-field glyph: 0.5 is the outline; the smoothing spans about a pixel.
        float d = texel.a;
        float w = clamp(fwidth(d) * 0.7, 0.004, 0.25);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        fragColor = texel * vColor;
    }
}
)";
}

}  // namespace velmora::frontend
