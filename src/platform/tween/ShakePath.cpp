/*
 * Draws random offsets once, then reads them back by linear interpolation. The constructor
 * reverses and tilts a direction from waypoint to waypoint. At finds the segment for a time
 * fraction and changes nothing, so equal fractions give equal offsets.
 */
#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

namespace tg {
namespace {

Vec3 RandomDirection(const TweenRandom& random) {
  float z = random(-1, 1);
  float angle = random(0, 2 * kPi);
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// A unit vector perpendicular to `dir`, turned by a random angle about it.
Vec3 RandomPerpendicular(Vec3 dir, const TweenRandom& random) {
  // Nearly parallel vectors have a cross product close to zero, which cannot be normalised, hence
  // the second helper.
  Vec3 helper = std::abs(dir.y) < 0.9f ? kUp : kRight;
  Vec3 p = glm::normalize(glm::cross(dir, helper));
  return glm::angleAxis(random(0, 2 * kPi), dir) * p;
}

}  // namespace

ShakePath::ShakePath(const ShakeSettings& s, float duration, const TweenRandom& random) {
  int segments = std::max(2, static_cast<int>(std::lround(s.vibrato * duration)));
  int waypoints = segments - 1;
  points_.assign(1, Vec3(0));
  Vec3 dir = RandomDirection(random);
  Vec3 axis = RandomPerpendicular(dir, random);
  for (int i = 0; i < waypoints; ++i) {
    if (i > 0) {
      if (s.fullRandomness) axis = RandomPerpendicular(dir, random);
      float turn = random(-s.randomness, s.randomness) * kDeg2Rad;
      dir = glm::normalize(glm::angleAxis(turn, axis) * -dir);
    }
    // Vibrato 10 over 0.3 s gives 3 segments and 2 waypoints, with envelopes 1 and 0.5.
    float envelope = s.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(waypoints) : 1.0f;
    points_.push_back(dir * s.strength * envelope);
  }
  points_.push_back(Vec3(0));
}

Vec3 ShakePath::At(float t) const {
  t = Clamp01(t);
  float segments = static_cast<float>(points_.size() - 1);
  float x = t * segments;
  // At t = 1 the raw index is the last point, which has no successor.
  size_t i = std::min(static_cast<size_t>(x), points_.size() - 2);
  float f = x - static_cast<float>(i);
  return points_[i] + (points_[i + 1] - points_[i]) * f;
}

}  // namespace tg
