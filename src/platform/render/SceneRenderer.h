// Draws the 3D part of a frame: one camera pass of mesh draws with the
// frame's lights and settings, into whatever target is bound.
//
// Opaque draws (render queue below 3000) go first, from front to back (by
// their origin's depth), the copies of one sub-mesh with one look as one
// instanced draw where the nearest of them stands; blended ones follow one
// by one from back to front with depth writes off. Lights that cannot reach
// the camera's view are left out.
// Triangles are clockwise from the front; back faces are culled except for
// "Sprite" materials, which show both sides.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/FrameContent.h"
#include "platform/render/InstanceBuffer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/Texture.h"

namespace tg {

// What the last frame asked of the GL, for the benchmark report.
struct FrameStats {
  size_t drawCalls = 0;      // scene and UI, the shadow map's not counted
  size_t triangles = 0;      // in those draw calls
  size_t shadowCasters = 0;  // meshes drawn into the shadow map
};

// Whether a Draw draws the shadow map for its pass, or keeps the one the
// last Draw made (the later bands of a screenshot, whose pass is the same).
enum class ShadowPass { Draw, KeepLast };

class SceneRenderer {
 public:
  // nullptr without a GL context or when the shaders do not build.
  static std::unique_ptr<SceneRenderer> Create();

  // `clip` maps the camera's clip space to the target's (a band of a large
  // screenshot); identity for the whole view. `targetPixels` is the longer
  // side of the whole picture (of all bands), which sizes the shadow map.
  void Draw(const CameraPass& pass, const std::vector<LightData>& lights, const RenderSettings& settings,
            const Mat4& clip, int targetPixels, ShadowPass shadows = ShadowPass::Draw);

  // What the last Draw drew (UI not included).
  const FrameStats& LastStats() const { return stats_; }

 private:
  struct Locations {
    int viewProjection, mainTexST, mainTex, lit, clipPlane, cameraPosition,
        ambientSky, ambientGround, lightCount, lightPosition, lightColor, fog, fogColor, shadowMatrix,
        shadowMap, shadow, shadowLight;
  };
  // The scene program built with `defines` before its source, and where
  // its uniforms are.
  struct Variant {
    bool Build(const std::string& defines);
    std::unique_ptr<ShaderProgram> program;
    Locations loc{};
  };
  struct Sorted {
    const DrawItem* item;
    float depth;
    bool transparent;
  };

  SceneRenderer() = default;
  void SetFrameUniforms(const CameraPass& pass, const std::vector<LightData>& lights, const RenderSettings& settings,
                        const Mat4& clip);
  // Draws the shadow map when the settings and a directional light ask for
  // it; the uniforms that tell the shader.
  void PrepareShadows(const CameraPass& pass, const std::vector<LightData>& lights,
                      const RenderSettings& settings, int targetPixels);
  void DrawBatch(const tg::DrawBatch& batch);

  // Whether and how the shadow map is looked up is compiled in: a branch on
  // it would cost a software rasteriser both sides.
  Variant noShadows_, hardShadows_, softShadows_;
  const Variant* current_ = nullptr;
  std::unique_ptr<ShadowMap> shadowMap_;
  bool shadowMapFailed_ = false;
  int shadowLight_ = -1;  // index in the frame's lights of the one the shadow map is for
  Mat4 shadowMatrix_{1};
  std::shared_ptr<Texture> white_;
  std::vector<Sorted> sorted_;
  std::vector<const DrawItem*> order_;
  std::vector<tg::DrawBatch> batches_;
  std::vector<InstanceData> instanceData_;
  InstanceBuffer instances_;
  FrameStats stats_;
};

}  // namespace tg
