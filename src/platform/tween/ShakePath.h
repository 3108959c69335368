// ShakePath: the random zig-zag a shake tween follows, built once when the
// shake is made.
//
// The path starts and ends at zero offset and visits round(vibrato x
// duration) - 1 waypoints (at least one) in between, evenly spaced in time.
// Each waypoint turns back from the previous direction, deviating by up to
// `randomness` degrees; its length is `strength` per axis, shrinking toward
// the end with fade-out. Normal mode keeps the deviations in one plane (a
// steady back and forth); full randomness tilts every step about a new
// random axis, so the shake wanders in all three dimensions.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/TweenNode.h"

namespace tg {

struct ShakeSettings {
  Vec3 strength{1};
  int vibrato = 10;
  float randomness = 90;  // degrees
  bool fadeOut = true;
  bool fullRandomness = false;
};

class ShakePath {
 public:
  ShakePath() = default;
  ShakePath(const ShakeSettings& settings, float duration, const TweenRandom& random);

  // Offset at fraction t (0..1) of the shake; zero at both ends.
  Vec3 At(float t) const;
  size_t WaypointCount() const { return points_.size() - 2; }

 private:
  std::vector<Vec3> points_{Vec3(0), Vec3(0)};
};

}  // namespace tg
