// An offscreen framebuffer (colour + depth) that frames are drawn into, so
// the render resolution can differ from the window (dynamic resolution) and
// screenshots can be drawn larger than the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace tg {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)allocates when the size changed; false (logged) when the GL
  // implementation refuses the size.
  bool Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Binds it for drawing and sets the viewport to all of it.
  void Bind() const;
  // The same for the window's own framebuffer.
  static void BindWindow(int windowWidth, int windowHeight);
  // Frees the GL storage; the next Resize makes it again.
  void Release();
  // Copies it to the window's framebuffer, scaled to fit with the aspect
  // kept (black bars where it does not fill).
  void PresentTo(int windowWidth, int windowHeight) const;
  // RGBA bytes into `rows`, bottom row first (GL's order), reusing its room.
  void ReadRows(std::vector<uint8_t>& rows) const;

 private:
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace tg
