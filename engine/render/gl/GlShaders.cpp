/*
 * Holds the GLSL for the passes: lit meshes, the sky, depth only and the overlay. The mesh and sky
 * stages read camera, light and fog values from the frame block, and the mesh stages also take
 * their surface values from the material block, so those block texts must precede them when a
 * source is put together. Mesh and sky do their sums on squared colours and take the root at the
 * end, while the overlay passes its colours through without conversion.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine::gl::shaders {

// Colours arrive in sRGB; lighting and fog run in (nearly) linear space and the result goes back.
// Gamma 2 instead of 2.2 keeps the conversions to a multiply and a square root, which matters on
// software rasterisers; uniform colours come already converted from the CPU.

// The blocks go in front of the mesh and sky stages (GlUniforms.h mirrors them). The frame block
// is written once per view, a material block once per distinct set of values.
const char* const kFrameBlock = R"(
layout(std140) uniform FrameBlock {
  mat4 uViewProj;
  mat4 uInvViewProj;
  mat4 uShadowMatrix;
  vec3 uCameraPos;
  float uShadowStrength;
  vec3 uLightDir;
  float uShadowTexel;
  vec3 uLightColor;
  int uShadowTaps;  // 4, or 1 where the quality level saves the fill
  vec3 uAmbientSky;
  int uFog;
  vec3 uAmbientGround;
  float uSunSize;
  vec3 uFogColor;
  vec2 uFogRange;  // start, 1 / (end - start)
  vec3 uTop;
  vec3 uHorizon;
  vec3 uGround;
  vec3 uSunDir;
  vec3 uSunColor;
};
)";

// The members end at byte 40, which std140 rounds up to 48. A new member must keep this order and
// the C++ mirror in step.
const char* const kMaterialBlock = R"(
layout(std140) uniform MaterialBlock {
  vec4 uColor;
  vec2 uTexScale;
  float uSpecular;
  float uShininess;
  int uLit;
  int uShadows;
};
)";

// Needs both blocks in front: uTexScale comes from the material, the matrices from the frame. The
// inverse-transpose keeps normals perpendicular under uneven scale, and mat3 drops its translation
// part. The normal is not unit length here; the fragment stage normalises it.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel[2];  // the model matrix, then its inverse-transpose for the normals
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = uModel[0] * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel[1]) * aNormal;
  vUv = aUv * uTexScale;
  vColor = aColor;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;

vec3 toLinear(vec3 c) { return c * c; }
vec3 toGamma(vec3 c) { return sqrt(max(c, vec3(0.0))); }

float lightVisibility(vec3 n, vec3 toLight) {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowTexel * (0.8 + 1.6 * (1.0 - clamp(dot(n, toLight), 0.0, 1.0)));
  float d = p.z - bias;
  // A loop, not branches: a software rasteriser runs both sides of an if, but leaves a loop
  // when it is done. One tap is the map's own 2x2 filtered look-up.
  float spread = uShadowTaps == 1 ? 0.0 : 0.7 * uShadowTexel;
  float s = 0.0;
  for (int i = 0; i < uShadowTaps; ++i) {
    vec2 corner = vec2(float(i & 1) * 2.0 - 1.0, float(i >> 1) * 2.0 - 1.0);
    s += texture(uShadowMap, vec3(p.xy + corner * spread, d));
  }
  return s / float(uShadowTaps);
}

void main() {
  vec4 base = uColor * vColor * texture(uTexture, vUv);
  vec3 albedo = toLinear(base.rgb);
  vec3 color = albedo;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDir;
    float ndl = max(dot(n, toLight), 0.0);
    float visible = 1.0;
    if (uShadows == 1 && ndl > 0.0) visible = mix(1.0, lightVisibility(n, toLight), uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 sun = uLightColor * (ndl * visible);
    color = albedo * (ambient + sun);
    if (uSpecular > 0.0 && ndl > 0.0) {
      vec3 h = normalize(toLight + normalize(uCameraPos - vWorld));
      color += uLightColor * (visible * uSpecular * pow(max(dot(n, h), 0.0), uShininess));
    }
  }
  if (uFog == 1) {
    float f = clamp((length(vWorld - uCameraPos) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(toGamma(color), base.a);
}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that
// covers the whole screen. Depth lands on the far plane, so a strict less-than test would reject
// it against a buffer cleared to 1.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = p * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The view ray runs from the camera to the pixel's unprojected far-plane point. uSunSize is
// compared with a cosine, so a larger value makes a smaller disc. uSunDir points towards the sun,
// whereas the mesh stage negates uLightDir to get that direction. Glow and disc are added after
// the fog and are not dimmed by it.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;

vec3 toGamma(vec3 c) { return sqrt(max(c, vec3(0.0))); }

void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  vec3 c;
  if (dir.y >= 0.0)
    c = mix(uHorizon, uTop, pow(dir.y, 0.55));
  else
    c = mix(uHorizon, uGround, 1.0 - exp(dir.y * 12.0));
  if (uFog == 1) c = mix(c, uFogColor, exp(-abs(dir.y) * 18.0) * 0.85);
  float d = dot(dir, uSunDir);
  vec3 sun = uSunColor;
  c += sun * (pow(max(d, 0.0), 48.0) * 0.35 + pow(max(d, 0.0), 6.0) * 0.08);
  c = mix(c, sun * 1.6 + vec3(0.4), smoothstep(uSunSize, uSunSize + 0.0003, d));
  fragColor = vec4(toGamma(c), 1.0);
}
)";

// Position sits at location 0 as in the mesh stage, so the same vertex layout can feed both.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";

// Depth comes from rasterisation; the constant colour carries no information.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// With coverage only alpha is scaled, so the result is not premultiplied: vertex alpha 0.5 at
// coverage 0.5 gives 0.25 with rgb untouched.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
// 1: coverage in alpha (a one-channel atlas swizzled to white); 2: coverage in red (the same
// atlas where there is no swizzle: WebGL 2).
uniform int uAlphaTexture;
void main() {
  vec4 t = texture(uTexture, vUv);
  float coverage = uAlphaTexture == 2 ? t.r : t.a;
  fragColor = uAlphaTexture != 0 ? vec4(vColor.rgb, vColor.a * coverage) : vColor * t;
}
)";

}  // namespace engine::gl::shaders
