// The GL side of a frame: draws a FrameContent into the offscreen target at
// the render resolution, shows it in the window, and draws it again larger
// for screenshots.
//
// Made once a window with a GL context exists (see Window); headless runs
// have none and skip drawing while keeping everything else.
#pragma once

#include <memory>
#include <string>

#include "platform/render/BatchRenderer.h"
#include "platform/render/FrameContent.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"

namespace tg {

class GraphicsDevice {
 public:
  // nullptr (logged) without a context or when the shaders do not build.
  static std::unique_ptr<GraphicsDevice> Create();

  // Draws at renderWidth x renderHeight into the window's framebuffer
  // (windowWidth x windowHeight): straight into it at the window's own size,
  // else into an offscreen target copied over scaled; the caller swaps.
  void RenderFrame(const FrameContent& frame, int renderWidth, int renderHeight, int windowWidth,
                   int windowHeight);

  // Draws the frame at superSize times the screen size and writes it as a
  // PNG; false (logged) when the target or the file cannot be made.
  bool SaveScreenshot(const FrameContent& frame, int screenWidth, int screenHeight, int superSize,
                      const std::string& path);

  // What the last frame drew, for the benchmark.
  const FrameStats& LastStats() const { return stats_; }
  // Waits until the GPU (or the software rasteriser) has finished.
  void Finish() const;

 private:
  GraphicsDevice() = default;
  // Into the bound framebuffer; `clip` maps the screen's clip space to the
  // target's; `pixels` is the longer side of the whole picture. A band
  // after the first of a screenshot of one camera draws only what reaches
  // it, with the shadow map the first band drew.
  void Draw(const FrameContent& frame, const Mat4& clip, int pixels, bool laterBand = false);

  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<BatchRenderer> batch_;
  RenderTarget frameTarget_;
  bool windowHasDepth_ = false;
  FrameStats stats_;
};

}  // namespace tg
