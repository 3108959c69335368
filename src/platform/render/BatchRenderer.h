// Draws a Batch2D over whatever is in the bound target: depth off, alpha
// blending on, one draw call per run of quads sharing a texture.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Batch2D.h"
#include "platform/render/ShaderProgram.h"

namespace tg {

class BatchRenderer {
 public:
  // nullptr without a GL context or when the shaders do not build.
  static std::unique_ptr<BatchRenderer> Create();
  ~BatchRenderer();
  BatchRenderer(const BatchRenderer&) = delete;
  BatchRenderer& operator=(const BatchRenderer&) = delete;

  // `clip` maps the screen's clip space to the target's (a band of a large
  // screenshot); identity for the whole screen.
  void Draw(const Batch2D& batch, const Mat4& clip);

 private:
  BatchRenderer() = default;
  std::unique_ptr<ShaderProgram> program_;
  int screenSizeLoc_ = -1;
  int clipLoc_ = -1;
  int textureLoc_ = -1;
  unsigned vao_ = 0, vbo_ = 0;
  std::shared_ptr<Texture> white_;
};

}  // namespace tg
