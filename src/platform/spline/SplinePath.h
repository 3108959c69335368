// SplinePath: the smooth curve of a track through its authored points.
//
// A centripetal Catmull-Rom curve passes through every control point without
// cusps or loops at sharp corners. It is parameterised by arc length with a
// lookup table built once, when the path is made (at load), so that moving a
// fixed distance per second gives a uniform speed however the points are
// spaced. Open paths run from the first point to the last; closed paths
// join the last point back to the first. Distances outside 0..Length clamp
// on open paths and wrap on closed ones; so do fractions outside 0..1.
//
// Spline components hold one in the entity's local space; SplineFollower
// moves along it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace tg {

class SplinePath {
 public:
  SplinePath() = default;
  SplinePath(const std::vector<Vec3>& points, bool closed);

  float Length() const { return samples_.empty() ? 0.0f : samples_.back().distance; }
  bool Closed() const { return closed_; }
  // Fewer than one point: every query answers the origin and +Z.
  bool Empty() const { return start_.empty(); }

  Vec3 PositionAtDistance(float distance) const;
  // Unit direction of travel.
  Vec3 TangentAtDistance(float distance) const;
  Vec3 PositionAtFraction(double fraction) const;
  Vec3 TangentAtFraction(double fraction) const;

 private:
  // p(u) = ((a u + b) u + c) u + d for u in 0..1.
  struct Segment {
    Vec3 a, b, c, d;
    Vec3 At(float u) const { return ((a * u + b) * u + c) * u + d; }
    Vec3 Derivative(float u) const { return (a * (3 * u) + b * 2.0f) * u + c; }
  };
  struct Sample {
    float distance;
    uint32_t segment;
    float u;
  };
  struct Place {
    const Segment* segment;
    float u;
  };

  Place Locate(float distance) const;
  float ToDistance(double fraction) const;

  std::vector<Vec3> start_;  // a one-point path keeps its point here
  std::vector<Segment> segments_;
  std::vector<Sample> samples_;
  bool closed_ = false;
};

}  // namespace tg
