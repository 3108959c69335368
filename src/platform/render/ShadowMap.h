// Soft shadows of the sun: the opaque meshes drawn into a depth map as the
// first directional light sees them, over the part of the world in front of
// the camera (`RenderSettings::shadowDistance`), then sampled by the scene
// shader through a filter so shadow edges are soft. The covered box moves
// in whole shadow-map texels, so shadows do not shimmer as the camera moves.
//
// The map's size follows the picture drawn (SizeFor): a small screen gets a
// small map sampled once (2 x 2 texels), a large one a larger map sampled
// four times (3 x 3 texels), so an edge is about as soft on either and the
// small screen does a quarter of the shadow work.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/FrameContent.h"
#include "platform/render/InstanceBuffer.h"
#include "platform/render/ShaderProgram.h"

namespace tg {

class ShadowMap {
 public:
  static constexpr int kSmallest = 512;
  static constexpr int kLargest = 1024;
  // Texels along a side for a picture whose longer side is `pixels` long:
  // half of it rounded up to a power of two, within kSmallest..kLargest.
  static int SizeFor(int pixels);

  // nullptr (logged) when the GL implementation cannot make one.
  static std::unique_ptr<ShadowMap> Create(int size = kLargest);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Draws the casters of `pass` lit along `direction`; returns the matrix
  // from world space to shadow-map coordinates (0..1, depth 0..1). Leaves
  // the framebuffer and viewport as it found them.
  Mat4 Render(const CameraPass& pass, Vec3 direction, float distance);
  void Bind(int unit) const;
  // Gives the map `size` texels along a side, keeping its program: false
  // (logged) when the GL implementation cannot make that size.
  bool Resize(int size);
  int Size() const { return size_; }
  float TexelSize() const { return 1.0f / size_; }
  // Whether the map is large enough to be sampled through the wider filter.
  bool Soft() const { return size_ > kSmallest; }
  // Meshes the last Render drew into the map.
  size_t LastCasters() const { return casters_; }

 private:
  ShadowMap() = default;
  std::unique_ptr<ShaderProgram> program_;
  int viewProjectionLoc_ = -1;
  unsigned fbo_ = 0, depth_ = 0;
  int size_ = 0;
  size_t casters_ = 0;
  std::vector<const DrawItem*> casterItems_;
  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instanceData_;
  InstanceBuffer instances_;
};

}  // namespace tg
