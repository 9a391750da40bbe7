#pragma once
// Internal to the render library: GLSL 330 sources of the renderer's programs.
//
// The software rasteriser used in tests and on machines without a GPU runs both sides of every
// branch and pays for every pixel, so the mesh program is compiled per feature set (lit,
// highlight per pixel or per vertex, texture, fog mode, blending) instead of switching on
// uniforms, and fog works on the eye depth, which needs no square root per pixel.

namespace GlShaders {

inline const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec2 uSpec;        // exponent, strength
out vec4 vColor;
#if LIT
out vec3 vLight;
#endif
#if SHINE == 1
out vec3 vWorld;
out vec3 vNormal;
#elif SHINE == 2
out vec3 vHighlight;
#endif
#if TEX
out vec2 vUv;
#endif
#if FOG
out float vDepth;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
    vColor = aColor * uColor;
#if LIT
    vLight = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
#endif
#if SHINE == 1
    vWorld = w.xyz;
    vNormal = n;
#elif SHINE == 2
    vec3 h = normalize(uToLight + normalize(uCamPos - w.xyz));
    vHighlight = uLightColor * (pow(max(dot(n, h), 0.0), uSpec.x) * uSpec.y * step(0.0, dot(n, uToLight)));
#endif
#if TEX
    vUv = aUv * uTexST.xy + uTexST.zw;
#endif
#if FOG
    vDepth = -(uView * w).z;
#endif
    gl_Position = uViewProj * w;
}
)";

inline const char* kMeshFragment = R"(
uniform sampler2D uTex;
uniform vec3 uEmission;
uniform vec2 uSpec;        // exponent, strength
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFogParams;   // linear: scale, offset; exponential: density terms
in vec4 vColor;
#if LIT
in vec3 vLight;
#endif
#if SHINE == 1
in vec3 vWorld;
in vec3 vNormal;
#elif SHINE == 2
in vec3 vHighlight;
#endif
#if TEX
in vec2 vUv;
#endif
#if FOG
in float vDepth;
#endif
out vec4 oColor;
void main() {
    vec4 base = vColor;
#if TEX
    // Images are stored top row first; mesh UVs start at the bottom.
    base *= texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
#endif
    vec3 c = base.rgb;
#if LIT
    c *= vLight;
#endif
#if SHINE == 1
    vec3 n = normalize(vNormal);
    n = gl_FrontFacing ? n : -n;
    vec3 h = normalize(uToLight + normalize(uCamPos - vWorld));
    float lit = step(0.0, dot(n, uToLight));
    c += uLightColor * (pow(max(dot(n, h), 0.0), uSpec.x) * uSpec.y * lit);
#elif SHINE == 2
    c += vHighlight;
#endif
    c += uEmission;
#if FOG == 1
    float f = clamp(vDepth * uFogParams.x + uFogParams.y, 0.0, 1.0);
#elif FOG == 2
    float f = exp2(-vDepth * uFogParams.x);
#elif FOG == 3
    float k = vDepth * uFogParams.x;
    float f = exp2(-k * k);
#endif
#if FOG && BLEND == 2
    c *= f;
#elif FOG
    c = mix(uFogColor, c, f);
#endif
#if BLEND == 0
    oColor = vec4(c, 1.0);
#else
    oColor = vec4(c, base.a);
#endif
}
)";

// Particles and blob shadows: small, so their fog is worked out per corner.
inline const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform int uFogMode;
uniform vec2 uFogParams;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    float d = -(uView * vec4(aPos, 1.0)).z;
    float f = 1.0;
    if (uFogMode == 1) f = clamp(d * uFogParams.x + uFogParams.y, 0.0, 1.0);
    else if (uFogMode == 2) f = exp2(-d * uFogParams.x);
    else if (uFogMode == 3) f = exp2(-(d * uFogParams.x) * (d * uFogParams.x));
    vFog = f;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTex;
uniform int uBlend;      // 1 alpha, 2 additive, 3 shadow (fog fades it out)
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    if (uBlend == 2) c.rgb *= vFog;
    else if (uBlend == 3) c.a *= vFog;
    else c.rgb = mix(uFogColor, c.rgb, vFog);
    oColor = c;
}
)";

// Blob shadows: discs whose softness comes from per-corner alpha, no texture.
inline const char* kShadowFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
out vec4 oColor;
void main() { oColor = vec4(vColor.rgb, vColor.a * vFog); }
)";

inline const char* kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sky lies on the far plane, so drawn after the solid geometry it only shades the pixels
// nothing covered. It is a screen-filling grid whose colours are worked out per corner: the
// gradient is smooth, and a per-pixel sky would cost a software renderer a full-screen pass.
inline const char* kSkyVertex = R"(
layout(location = 0) in vec2 aNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform float uFog;   // 1 with fog, 0 without
out vec3 vColor;
void main() {
    vec4 a = uInvViewProj * vec4(aNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(aNdc, 1.0, 1.0);
    vec3 ray = normalize(b.xyz / b.w - a.xyz / a.w);
    float y = ray.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uSky, sqrt(y)) : mix(uHorizon, uGround, sqrt(-y));
    // With fog the horizon melts into the fog colour, as distant ground does.
    vColor = mix(c, mix(uFogColor, c, smoothstep(0.0, 0.45, y)), uFog);
    gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

inline const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

inline const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

// Bright pass with a soft knee, downsampling by two with a 4-tap box.
inline const char* kBrightFragment = R"(
in vec2 vUv;
uniform sampler2D uSrc;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uKnee;
uniform float uScale;      // fits the glow into an 8-bit target's range
out vec4 oColor;
vec3 Tap(vec2 o) { return texture(uSrc, vUv + o * uTexel).rgb; }
void main() {
    vec3 c = 0.25 * (Tap(vec2(-0.5, -0.5)) + Tap(vec2(0.5, -0.5)) + Tap(vec2(-0.5, 0.5)) + Tap(vec2(0.5, 0.5)));
    float br = max(c.r, max(c.g, c.b));
    float knee = uThreshold * uKnee + 1e-5;
    float soft = clamp(br - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float w = max(soft, br - uThreshold) / max(br, 1e-5);
    oColor = vec4(c * (w * uScale), 1.0);
}
)";

inline const char* kDownFragment = R"(
in vec2 vUv;
uniform sampler2D uSrc;
uniform vec2 uTexel;
out vec4 oColor;
void main() {
    vec3 c = texture(uSrc, vUv + vec2(-0.5, -0.5) * uTexel).rgb + texture(uSrc, vUv + vec2(0.5, -0.5) * uTexel).rgb +
             texture(uSrc, vUv + vec2(-0.5, 0.5) * uTexel).rgb + texture(uSrc, vUv + vec2(0.5, 0.5) * uTexel).rgb;
    oColor = vec4(c * 0.25, 1.0);
}
)";

// 9-tap Gaussian in 5 bilinear fetches along uDir.
inline const char* kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSrc;
uniform vec2 uDir;
out vec4 oColor;
void main() {
    vec3 c = texture(uSrc, vUv).rgb * 0.2270270270;
    c += texture(uSrc, vUv + uDir * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSrc, vUv - uDir * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSrc, vUv + uDir * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSrc, vUv - uDir * 3.2307692308).rgb * 0.0702702703;
    oColor = vec4(c, 1.0);
}
)";

// The three glow levels summed into one image of the first level's size, so the full-size pass
// after it reads one glow texture instead of three.
inline const char* kBloomMergeFragment = R"(
in vec2 vUv;
uniform sampler2D uBloom0;
uniform sampler2D uBloom1;
uniform sampler2D uBloom2;
out vec4 oColor;
void main() {
    vec3 b = texture(uBloom0, vUv).rgb * 0.5 + texture(uBloom1, vUv).rgb * 0.3 + texture(uBloom2, vUv).rgb * 0.2;
    oColor = vec4(b, 1.0);
}
)";

// Resolved scene plus bloom, then lift/gamma/gain; BLOOM (1: three levels, 2: one merged image)
// and GRADE select the steps. EDGE_AA smooths the edges of a scene drawn without multisampling,
// from the pixel and its four neighbours (unfiltered reads, the cheapest a software renderer
// has), and only where the local contrast shows an edge.
inline const char* kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom0;
uniform sampler2D uBloom1;
uniform sampler2D uBloom2;
uniform vec3 uBloomTint;   // colour x intensity
uniform vec3 uLift;
uniform vec3 uGamma;
uniform vec3 uGain;
out vec4 oColor;
#if EDGE_AA
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
vec3 EdgeAA(ivec2 p) {
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    vec3 n = texelFetch(uScene, min(p + ivec2(0, 1), last), 0).rgb;
    vec3 s = texelFetch(uScene, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uScene, min(p + ivec2(1, 0), last), 0).rgb;
    vec3 w = texelFetch(uScene, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lm = dot(m, kLuma), ln = dot(n, kLuma), ls = dot(s, kLuma);
    float le = dot(e, kLuma), lw = dot(w, kLuma);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    // A pixel of a staircase differs from two or three of its neighbours, one on a straight
    // edge from one: the first are blended towards the side across the edge, the last kept.
    float amount = clamp(abs(0.25 * (ln + ls + le + lw) - lm) / max(hi - lo, 1e-4), 0.0, 1.0);
    float k = 0.5 * smoothstep(0.2, 0.8, amount);
    k = hi - lo < max(0.05, hi * 0.125) ? 0.0 : k;  // flat and gently shaded surfaces stay
    bool alongX = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
    vec3 across = alongX ? (abs(ln - lm) >= abs(ls - lm) ? n : s)
                         : (abs(le - lm) >= abs(lw - lm) ? e : w);
    return mix(m, across, k);
}
#endif
void main() {
#if EDGE_AA
    vec3 c = EdgeAA(ivec2(gl_FragCoord.xy));
#else
    vec3 c = texture(uScene, vUv).rgb;
#endif
#if BLOOM == 2
    c += texture(uBloom0, vUv).rgb * uBloomTint;
#elif BLOOM
    vec3 b = texture(uBloom0, vUv).rgb * 0.5 + texture(uBloom1, vUv).rgb * 0.3 + texture(uBloom2, vUv).rgb * 0.2;
    c += b * uBloomTint;
#endif
    c = clamp(c, 0.0, 1.0);
#if GRADE
    c = uGain * (c + uLift * (1.0 - c));
    c = pow(max(c, vec3(0.0)), 1.0 / uGamma);
#endif
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace GlShaders
