/*
 * Holds one framebuffer with a colour and a depth renderbuffer, and moves its pixels to the window
 * or into memory. Resize must succeed before Bind, PresentTo or ReadRows have an image to work on.
 * An fbo_ of 0 marks an empty target, whose width and height are then 0 as well. Earlier
 * framebuffer bindings are not restored, so a caller that needs one must bind it again.
 */
#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <string>

#include "platform/render/GlApi.h"
#include "platform/render/RenderLog.h"

namespace tg {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  if (gl::Available()) {
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (color_) gl::DeleteRenderbuffers(1, &color_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
  }
  // Zeroing the names makes a repeated Release harmless, such as the destructor's after an
  // explicit call.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool RenderTarget::Resize(int width, int height) {
  if (!gl::Available()) return false;
  // The fbo_ test keeps Resize(0, 0) on an empty target from passing as a match.
  if (width == width_ && height == height_ && fbo_) return true;
  // The old storage goes before the new size is checked, so a failed Resize leaves an empty
  // target, not the previous one.
  Release();
  if (width < 1 || height < 1) return false;
  gl::GenFramebuffers(1, &fbo_);
  gl::GenRenderbuffers(1, &color_);
  gl::GenRenderbuffers(1, &depth_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    RenderLog("render target " + std::to_string(width) + "x" + std::to_string(height) +
              " is not supported by the GL implementation");
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void RenderTarget::Bind() const {
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::Viewport(0, 0, width_, height_);
}

void RenderTarget::BindWindow(int windowWidth, int windowHeight) {
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, windowWidth, windowHeight);
}

void RenderTarget::PresentTo(int windowWidth, int windowHeight) const {
  // A non-zero fbo_ also means a size of at least 1x1, so the divisions below cannot be by zero.
  if (!fbo_ || windowWidth < 1 || windowHeight < 1) return;
  // The smaller ratio makes both sides fit. An 800x600 target in a 1920x1080 window has ratios 2.4
  // and 1.8, so it becomes 1440x1080 at x 240, y 0.
  const float scale = std::min(float(windowWidth) / width_, float(windowHeight) / height_);
  const int w = std::max(1, int(width_ * scale + 0.5f)), h = std::max(1, int(height_ * scale + 0.5f));
  const int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, windowWidth, windowHeight);
  gl::ClearColor(0, 0, 0, 1);
  // Paints the bars, which the blit leaves untouched.
  gl::Clear(GL_COLOR_BUFFER_BIT);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl::BlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                      w == width_ && h == height_ ? GL_NEAREST : GL_LINEAR);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::ReadRows(std::vector<uint8_t>& rows) const {
  // Four bytes per pixel; an empty target yields an empty vector.
  rows.resize(static_cast<size_t>(width_) * height_ * 4);
  if (!fbo_) return;
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace tg
