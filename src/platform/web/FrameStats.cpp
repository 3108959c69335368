/*
 * Keeps recent frame intervals and work times in two rings that share one write index.
 * FrameStarted and FrameEnded are meant to be called in turn: only the latter moves the index, so
 * both values of a frame land in the same slot.
 */
#include "platform/web/FrameStats.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>

namespace tg {

namespace {

void Keep(std::vector<double>& samples, std::size_t at, double value) {
  if (samples.size() < FrameStats::kWindow) {
    samples.push_back(value);
  } else {
    samples[at] = value;
  }
}

// Taken by value because sorting would otherwise scramble the ring's slots.
Json Describe(std::vector<double> seconds) {
  if (seconds.empty()) return Json::object();
  std::sort(seconds.begin(), seconds.end());
  auto ms = [](double s) { return s * 1000.0; };
  const double mean = std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size());
  // Percentiles are picked by index without interpolation: 600 samples give 300 and 570, and two
  // samples give the larger as the median.
  return Json{{"mean", ms(mean)},
              {"p50", ms(seconds[seconds.size() / 2])},
              {"p95", ms(seconds[std::min(seconds.size() - 1, seconds.size() * 95 / 100)])}};
}

}  // namespace

FrameStats& FrameStats::Shared() {
  static FrameStats stats;
  return stats;
}

void FrameStats::FrameStarted(double intervalSeconds) { Keep(intervals_, next_, intervalSeconds); }

void FrameStats::FrameEnded(double workSeconds) {
  ++drawn_;
  Keep(work_, next_, workSeconds);
  if (work_.size() == kWindow) next_ = (next_ + 1) % kWindow;
}

void FrameStats::Reset() {
  intervals_.clear();
  work_.clear();
  next_ = 0;
}

Json FrameStats::Summary() const {
  return Json{{"drawn", drawn_},
              {"frames", work_.size()}, {"intervalMs", Describe(intervals_)}, {"workMs", Describe(work_)}};
}

}  // namespace tg
