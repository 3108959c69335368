/*
 * Keeps the resolution frames are drawn at apart from the window's size, and queues screenshot
 * requests until they are taken. Window changes and explicit requests both go through Apply, which
 * tells the listener just when the size differs. One accepted explicit request sets fixed_, and
 * from then on window changes are merely recorded.
 */
#include "platform/render/Screen.h"

#include "platform/render/RenderLog.h"

namespace tg {

Screen::Screen(int width, int height)
    : width_(width > 0 ? width : 540),
      height_(height > 0 ? height : 960),
      windowWidth_(width_),
      windowHeight_(height_) {}

void Screen::SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
  if (width < 1 || height < 1) {
    RenderLog("screen resolution " + std::to_string(width) + "x" + std::to_string(height) +
              " refused");
    return;
  }
  fixed_ = true;
  fullScreen_ = fullScreen;
  if (preferredRefreshRate > 0) refreshRate_ = preferredRefreshRate;
  Apply(width, height);
}

void Screen::SetWindowSize(int width, int height) {
  if (width < 1 || height < 1) return;  // minimised
  windowWidth_ = width;
  windowHeight_ = height;
  if (!fixed_) Apply(width, height);
}

void Screen::Apply(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // Both fields are already updated, so a listener that reads Width() or Height() sees the new
  // size.
  if (onResolutionChanged) onResolutionChanged(width_, height_);
}

void Screen::SaveScreenshot(const std::string& path, int superSize) {
  screenshots_.push_back({path, superSize < 1 ? 1 : superSize});
}

std::vector<Screen::ScreenshotRequest> Screen::TakeScreenshotRequests() {
  // Swapping with an empty list hands each request out once.
  std::vector<ScreenshotRequest> out;
  out.swap(screenshots_);
  return out;
}

}  // namespace tg
