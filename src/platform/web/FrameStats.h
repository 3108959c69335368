// FrameStats: how long the browser's frames take, for the page and the
// measurements of the web build (`trackguard.frameStats()` on the page).
//
// The frame source reports each frame's interval (from the previous frame's
// start) and its work (the engine's frame, drawing included, without the
// browser's compositing). The last kWindow frames are kept; Summary gives
// the frames drawn since the page loaded, and the kept frames' count, mean,
// median and 95th percentile in milliseconds:
//   {"drawn": 1520, "frames": 600, "intervalMs": {"mean": 16.7, "p50": 16.6, "p95": 18.0},
//    "workMs": {"mean": 9.1, "p50": 8.8, "p95": 12.3}}
#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Codec.h"

namespace tg {

class FrameStats {
 public:
  static constexpr std::size_t kWindow = 600;

  static FrameStats& Shared();

  void FrameStarted(double intervalSeconds);
  void FrameEnded(double workSeconds);
  // Forgets the kept frames (not the count drawn), to measure from here on.
  void Reset();
  Json Summary() const;

 private:
  std::vector<double> intervals_;
  std::vector<double> work_;
  std::size_t next_ = 0;  // where the next frame goes once the window is full
  std::size_t drawn_ = 0;
};

}  // namespace tg
