#include "platform/render/GraphicsDevice.h"

#include <algorithm>

#include "platform/render/Frustum.h"
#include "platform/render/GlApi.h"
#include "platform/render/Mesh.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderLog.h"

namespace tg {
namespace {

// How many pixels one band of a screenshot holds: the band's target, its
// depth and its rows on the way into the file take 12 bytes a pixel.
constexpr int kScreenshotBandPixels = 1 << 19;

// The clip-space transform that makes the rows [top, top + count) of an
// image `height` rows high (top row first) fill the whole target.
Mat4 BandOfClipSpace(int top, int count, int height) {
  const float upper = 1 - 2.0f * static_cast<float>(top) / static_cast<float>(height);
  const float lower = 1 - 2.0f * static_cast<float>(top + count) / static_cast<float>(height);
  Mat4 band(1);
  band[1][1] = 2 / (upper - lower);
  band[3][1] = -(upper + lower) / (upper - lower);
  return band;
}

// The draws of `pass` whose mesh bounds reach the part of the view that
// `clip` keeps.
CameraPass PartOfPass(const CameraPass& pass, const Mat4& clip) {
  CameraPass part{pass.projection, pass.background, pass.clearColor, {}};
  const Mat4 target = clip * pass.projection.ViewProjection();
  for (const DrawItem& item : pass.items)
    if (item.mesh && Frustum::FromMatrix(target * item.model).Intersects(item.mesh->GetBounds()))
      part.items.push_back(item);
  return part;
}

}  // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create() {
  if (!gl::Available()) return nullptr;
  std::unique_ptr<GraphicsDevice> d(new GraphicsDevice());
  d->scene_ = SceneRenderer::Create();
  d->batch_ = BatchRenderer::Create();
  if (!d->scene_ || !d->batch_) {
    RenderLog("renderer shaders unavailable; drawing disabled");
    return nullptr;
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint depthBits = 0;
  gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  d->windowHasDepth_ = depthBits > 0;
  return d;
}

void GraphicsDevice::Draw(const FrameContent& frame, const Mat4& clip, int pixels, bool laterBand) {
  stats_ = {};
  if (frame.cameras.empty()) {
    // No camera renders: the engine shows black, like a phone without a view.
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // With several cameras the shadow map holds the last one's: each pass draws its own.
  const bool part = laterBand && frame.cameras.size() == 1;
  for (const CameraPass& pass : frame.cameras) {
    if (part)
      scene_->Draw(PartOfPass(pass, clip), frame.lights, frame.settings, clip, pixels, ShadowPass::KeepLast);
    else
      scene_->Draw(pass, frame.lights, frame.settings, clip, pixels);
    const FrameStats& s = scene_->LastStats();
    stats_.drawCalls += s.drawCalls;
    stats_.triangles += s.triangles;
    stats_.shadowCasters += s.shadowCasters;
  }
  batch_->Draw(frame.ui, clip);
  stats_.drawCalls += frame.ui.Commands().size();
  stats_.triangles += frame.ui.Vertices().size() / 3;
}

void GraphicsDevice::RenderFrame(const FrameContent& frame, int renderWidth, int renderHeight,
                                 int windowWidth, int windowHeight) {
  // Under a software rasteriser the copy is one more full-screen pass.
  if (windowHasDepth_ && renderWidth == windowWidth && renderHeight == windowHeight) {
    frameTarget_.Release();
    RenderTarget::BindWindow(windowWidth, windowHeight);
    Draw(frame, Mat4(1), std::max(renderWidth, renderHeight));
    return;
  }
  if (!frameTarget_.Resize(renderWidth, renderHeight)) return;
  frameTarget_.Bind();
  Draw(frame, Mat4(1), std::max(renderWidth, renderHeight));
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
  // Drawn and written band by band, top first: while the rasteriser draws a
  // band, the one before it is encoded. Only one band is ever held, in the
  // target and once more on its way into the file.
  const int width = screenWidth * superSize, height = screenHeight * superSize;
  const int bandRows = std::max(1, std::min(height, kScreenshotBandPixels / width));
  PngWriter png(path, width, height);
  RenderTarget band;
  std::vector<uint8_t> rows;
  int heldRows = 0;
  const size_t stride = static_cast<size_t>(width) * 4;
  const auto writeHeld = [&] {
    // GL's rows come bottom first.
    for (int r = heldRows - 1; r >= 0; --r) png.AddRow(&rows[static_cast<size_t>(r) * stride]);
  };
  for (int top = 0; top < height; top += bandRows) {
    const int count = std::min(bandRows, height - top);
    if (!band.Resize(width, count)) return false;
    band.Bind();
    Draw(frame, BandOfClipSpace(top, count, height), std::max(width, height), top > 0);
    gl::Flush();
    writeHeld();
    band.ReadRows(rows);
    heldRows = count;
  }
  writeHeld();
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  return png.Finish();
}

void GraphicsDevice::Finish() const { gl::Finish(); }

}  // namespace tg
