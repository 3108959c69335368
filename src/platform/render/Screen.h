// The screen as the game sees it: its resolution in pixels, the requests to
// change it, and screenshot requests.
//
// The resolution is what frames are drawn at. It follows the window until
// the game sets one (the dynamic-resolution component lowers it on slow
// devices); the window keeps its size and shows the frame scaled to fit.
// Headless runs have a virtual screen of the size given at start
// (540 x 960, or --screen WxH) that SetResolution changes directly.
// Screenshots are taken at the end of the frame in which they were asked
// for, drawn at superSize times the resolution; headless runs log that no
// screenshot was written. The engine mirrors the resolution through
// `onResolutionChanged`.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tg {

class Screen {
 public:
  struct ScreenshotRequest {
    std::string path;
    int superSize = 1;
  };

  explicit Screen(int width = 540, int height = 960);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool FullScreen() const { return fullScreen_; }
  int RefreshRate() const { return refreshRate_; }

  // The game's request; sizes below 1 pixel are refused with a log line.
  void SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate = 0);

  // The window's drawable size, each frame; the resolution follows it while
  // the game has not set one.
  void SetWindowSize(int width, int height);
  int WindowWidth() const { return windowWidth_; }
  int WindowHeight() const { return windowHeight_; }

  // Asks for "path" to be written at the end of this frame.
  void SaveScreenshot(const std::string& path, int superSize = 1);
  std::vector<ScreenshotRequest> TakeScreenshotRequests();
  bool HasScreenshotRequests() const { return !screenshots_.empty(); }

  std::function<void(int width, int height)> onResolutionChanged;

 private:
  void Apply(int width, int height);

  int width_;
  int height_;
  int windowWidth_;
  int windowHeight_;
  bool fixed_ = false;  // the game chose the resolution
  bool fullScreen_ = false;
  int refreshRate_ = 60;
  std::vector<ScreenshotRequest> screenshots_;
};

}  // namespace tg
