#include "platform/render/GraphicsDevice.h"

#include "platform/render/GlApi.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderLog.h"

namespace tg {

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create() {
  if (!gl::Available()) return nullptr;
  std::unique_ptr<GraphicsDevice> d(new GraphicsDevice());
  d->scene_ = SceneRenderer::Create();
  d->batch_ = BatchRenderer::Create();
  if (!d->scene_ || !d->batch_) {
    RenderLog("renderer shaders unavailable; drawing disabled");
    return nullptr;
  }
  return d;
}

void GraphicsDevice::Draw(const FrameContent& frame, RenderTarget& target) {
  target.Bind();
  drawCalls_ = 0;
  if (frame.cameras.empty()) {
    // No camera renders: the engine shows black, like a phone without a view.
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraPass& pass : frame.cameras) {
    scene_->Draw(pass, frame.lights, frame.settings);
    drawCalls_ += scene_->LastDrawCalls();
  }
  batch_->Draw(frame.ui);
  drawCalls_ += frame.ui.Commands().size();
}

void GraphicsDevice::RenderFrame(const FrameContent& frame, int renderWidth, int renderHeight,
                                 int windowWidth, int windowHeight) {
  if (!frameTarget_.Resize(renderWidth, renderHeight)) return;
  Draw(frame, frameTarget_);
  frameTarget_.PresentTo(windowWidth, windowHeight);
}

bool GraphicsDevice::SaveScreenshot(const FrameContent& frame, int screenWidth, int screenHeight,
                                    int superSize, const std::string& path) {
  if (superSize < 1) superSize = 1;
  GLint largest = 0;
  gl::GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (static_cast<long>(screenWidth) * superSize > largest || static_cast<long>(screenHeight) * superSize > largest) {
    RenderLog("screenshot \"" + path + "\" at " + std::to_string(superSize) + "x is larger than the GL limit of " +
              std::to_string(largest) + " pixels; not saved");
    return false;
  }
  RenderTarget big;
  if (!big.Resize(screenWidth * superSize, screenHeight * superSize)) return false;
  Draw(frame, big);
  std::vector<uint8_t> pixels = big.ReadPixels();
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  return WritePng(path, big.Width(), big.Height(), pixels);
}

void GraphicsDevice::Finish() const { gl::Finish(); }

}  // namespace tg
