// Soft shadows of the sun: the opaque meshes drawn into a depth map as the
// first directional light sees them, over the part of the world in front of
// the camera (`RenderSettings::shadowDistance`), then sampled by the scene
// shader through a 3 x 3 texel filter so shadow edges are soft. The covered box moves
// in whole shadow-map texels, so shadows do not shimmer as the camera moves.
#pragma once

#include <memory>

#include "platform/render/FrameContent.h"
#include "platform/render/ShaderProgram.h"

namespace tg {

class ShadowMap {
 public:
  // nullptr (logged) when the GL implementation cannot make one.
  static std::unique_ptr<ShadowMap> Create(int size = 1024);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Draws the casters of `pass` lit along `direction`; returns the matrix
  // from world space to shadow-map coordinates (0..1, depth 0..1). Leaves
  // the framebuffer and viewport as it found them.
  Mat4 Render(const CameraPass& pass, Vec3 direction, float distance);
  void Bind(int unit) const;
  float TexelSize() const { return 1.0f / size_; }
  // Meshes the last Render drew into the map.
  size_t LastCasters() const { return casters_; }

 private:
  ShadowMap() = default;
  std::unique_ptr<ShaderProgram> program_;
  int modelLoc_ = -1, viewProjectionLoc_ = -1;
  unsigned fbo_ = 0, depth_ = 0;
  int size_ = 0;
  size_t casters_ = 0;
};

}  // namespace tg
