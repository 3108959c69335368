/*
 * Holds the GLSL text of two programs, one for the scene and one for the 2D batch. The outputs of
 * each vertex stage match the inputs of its fragment stage by name, so a rename has to be made in
 * both. Attribute locations are fixed in the text, and the code that sets up vertex arrays must
 * use the same numbers. The scene shader writes its light limit as a literal 8, which has to
 * change together with kMaxLights.
 */
#include "platform/render/BuiltinShaders.h"

namespace tg {

// A matrix attribute takes one location per column: aModel fills 4 to 7 and aNormalMatrix 8 to 10,
// which puts aTint at 11. uMainTexST scales by xy, then offsets by zw, so u = 0.25 with scale 2
// and offset 0.5 becomes 1.0.
const char* const kSceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;         // per instance, as the two below
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec4 uMainTexST;
uniform mat4 uShadowMatrix;
out vec3 vWorldPosition;
out vec4 vShadowCoord;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vTint;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vTint = aTint;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  vColor = aColor;
  vShadowCoord = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit, and a shadow dims only the light it belongs to:
// strength 0.6 leaves 0.4 of it. Point lights fade with the square of the remaining range, so at
// half range a quarter is left. A surface edge-on to a light still gets 0.2 of it. Normals of back
// faces are flipped, so both sides are lit. With fog from 10 to 30, a fragment at distance 20 is
// half fog colour. The max calls keep divisors above zero.
const char* const kSceneFragmentShader = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowCoord;
flat in vec4 vTint;
uniform sampler2D uMainTex;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadow;            // on (0 or 1), strength, texel size, -
uniform int uShadowLight;        // the light the shadow map belongs to, -1 none
uniform float uLit;
uniform vec4 uClipPlane;
uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPosition[8];  // xyz; w = 0 directional (xyz = direction to the light), 1 point
uniform vec4 uLightColor[8];     // rgb x intensity; a = range
uniform vec4 uFog;               // start, end, on (0 or 1)
uniform vec3 uFogColor;
out vec4 fragColor;
// 1 where the shadow light reaches, down to 1 - strength in full shadow.
// One bilinear depth comparison filters 2 x 2 texels; with SOFT_SHADOWS
// (a larger map) four of them half a texel apart filter 3 x 3 texels, for
// edges as soft on screen.
float SunLight() {
  if (uShadow.x < 0.5) return 1.0;
  vec3 c = vShadowCoord.xyz / vShadowCoord.w;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
  float h = uShadow.z * 0.5;
  float lit = (texture(uShadowMap, vec3(c.xy + vec2(-h, -h), c.z)) + texture(uShadowMap, vec3(c.xy + vec2(h, -h), c.z)) +
               texture(uShadowMap, vec3(c.xy + vec2(-h, h), c.z)) + texture(uShadowMap, vec3(c.xy + vec2(h, h), c.z))) * 0.25;
#else
  float lit = texture(uShadowMap, c);
#endif
  return 1.0 - uShadow.y * (1.0 - lit);
}
void main() {
  if (dot(uClipPlane.xyz, vWorldPosition) + uClipPlane.w < 0.0) discard;
  vec4 base = vTint * vColor * texture(uMainTex, vUv);
  if (base.a <= 0.002) discard;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#ifdef NO_SHADOWS
  float sun = 1.0;
#else
  float sun = uShadowLight >= 0 ? SunLight() : 1.0;
#endif
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec4 p = uLightPosition[i];
    vec3 toLight = p.xyz;
    float fade = 1.0;
    if (p.w > 0.5) {
      toLight = p.xyz - vWorldPosition;
      float d = length(toLight);
      toLight /= max(d, 0.0001);
      float f = clamp(1.0 - d / max(uLightColor[i].a, 0.0001), 0.0, 1.0);
      fade = f * f;
    }
    // Wrapped diffuse keeps the shadow side from going flat black.
    float diffuse = max(dot(n, toLight) * 0.8 + 0.2, 0.0);
    if (i == uShadowLight) fade *= sun;
    light += uLightColor[i].rgb * diffuse * fade;
  }
  vec3 rgb = mix(base.rgb, base.rgb * light, uLit);
  float distance = length(vWorldPosition - uCameraPosition);
  float clear = clamp((uFog.y - distance) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
  rgb = mix(rgb, mix(uFogColor, rgb, clear), uFog.z);
  fragColor = vec4(rgb, base.a);
}
)";

// Maps pixels to clip space and flips y: on an 800 x 600 screen, pixel (400, 150) becomes (0,
// 0.5). uClip is applied last, so it works on the whole screen's clip space.
const char* const kBatchVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
uniform mat4 uClip;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  // Screen pixels count y down from the top.
  vec2 f = aPosition / uScreenSize;
  gl_Position = uClip * vec4(f.x * 2.0 - 1.0, 1.0 - f.y * 2.0, 0.0, 1.0);
}
)";

// Colour is not multiplied by alpha here; the blend function in BatchRenderer::Draw does that.
const char* const kBatchFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace tg
