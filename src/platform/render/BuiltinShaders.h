// Sources of the built-in shaders, without their version line (see
// ShaderProgram). Kept to the GLSL subset that ES 3.00 shares with 3.30.
//
// Scene: flat colours lit by a hemispheric ambient term plus up to
// kMaxLights directional and point lights, multiplied by the main texture
// (with its offset and scale) and the vertex colour, faded into linear fog,
// clipped against the "_Plane" plane (fragments on its negative side are
// dropped), with the shadow light dimmed where the shadow map says so
// (filtered more widely when "#define SOFT_SHADOWS" comes first; not looked
// up at all with "#define NO_SHADOWS"). uLit = 0
// gives the unlit look (sprites, labels, "Unlit").
// Batch: screen-pixel quads (origin top-left, y down) with texture and vertex colour.
#pragma once

namespace tg {

inline constexpr int kMaxLights = 8;

extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
extern const char* const kBatchVertexShader;
extern const char* const kBatchFragmentShader;

}  // namespace tg
