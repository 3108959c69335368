/*
 * Builds a smooth curve through control points and answers queries by distance travelled along it.
 * The constructor makes one cubic per span and a table of cumulative lengths; Locate searches that
 * table and refines the result to a segment and parameter. Fractions become distances first, so
 * equal steps in fraction cover equal lengths even where points are unevenly spaced.
 */
#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <cmath>

namespace tg {
namespace {

constexpr int kSamplesPerSegment = 64;
constexpr float kAlpha = 0.5f;  // centripetal

// Knot interval between two control points.
float Interval(Vec3 a, Vec3 b) {
  // Raising the squared length to 0.25 gives the square root of the distance: points 4 apart give
  // 2. Near-zero gaps return 1 because the result is used as a divisor.
  float d = std::pow(glm::length2(b - a), kAlpha * 0.5f);
  return d < 1e-6f ? 1.0f : d;
}

// Arc length of a segment between parameters u0 and u1 (5-point Gauss-Legendre).
template <class Seg>
float ArcLength(const Seg& seg, float u0, float u1) {
  static constexpr float x[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
  static constexpr float w[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};
  // The weights sum to 2, so scaling by half the range gives the length: a constant speed of 3
  // over 0 to 0.5 yields 6 * 0.25 = 1.5.
  float half = (u1 - u0) / 2, mid = (u0 + u1) / 2, sum = 0;
  for (int i = 0; i < 5; ++i) sum += w[i] * glm::length(seg.Derivative(mid + half * x[i]));
  return sum * half;
}

}  // namespace

SplinePath::SplinePath(const std::vector<Vec3>& input, bool closed) : closed_(closed) {
  std::vector<Vec3> p;
  for (const Vec3& v : input)
    if (p.empty() || glm::length2(v - p.back()) > 1e-12f) p.push_back(v);
  // A closed input may repeat its first point at the end; wrapping supplies that joint, so the
  // copy would only add a zero-length span.
  if (closed && p.size() > 1 && glm::length2(p.front() - p.back()) <= 1e-12f) p.pop_back();
  if (p.empty()) return;
  // Kept so that a path with one point, which has no segments, can still report a position.
  start_ = {p.front()};
  size_t n = p.size();
  if (n < 2) {
    closed_ = false;
    return;
  }
  if (n < 3) closed_ = false;  // two points close into a line there and back; keep it a line
  auto point = [&](long i) -> Vec3 {
    long count = static_cast<long>(n);
    // Wraps negative indices too: with 4 points, -1 gives 3 and 5 gives 1.
    if (closed_) return p[static_cast<size_t>(((i % count) + count) % count)];
    // Open ends get a mirrored neighbour, so the first and last spans also have four points to
    // work from.
    if (i < 0) return 2.0f * p[0] - p[1];
    if (i >= count) return 2.0f * p[n - 1] - p[n - 2];
    return p[static_cast<size_t>(i)];
  };
  size_t count = closed_ ? n : n - 1;
  for (size_t s = 0; s < count; ++s) {
    long i = static_cast<long>(s);
    Vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
    float d0 = Interval(p0, p1), d1 = Interval(p1, p2), d2 = Interval(p2, p3);
    // Tangents at p1 and p2 from the uneven knot intervals; the final factor d1 rescales them to
    // the segment's own 0 to 1 parameter.
    Vec3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
    Vec3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
    // Cubic coefficients from the highest power down. At u = 0 only p1 remains, and at u = 1 they
    // sum to p2, so neighbouring segments meet.
    segments_.push_back({2.0f * p1 - 2.0f * p2 + m1 + m2, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, m1, p1});
  }
  samples_.reserve(count * kSamplesPerSegment + 1);
  samples_.push_back({0, 0, 0});
  float total = 0;
  for (size_t s = 0; s < count; ++s) {
    // Starts at 1 because the previous segment's last sample already marks this segment's start;
    // the total runs on across segments, keeping distances in order for the binary search.
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      float u0 = static_cast<float>(k - 1) / kSamplesPerSegment, u = static_cast<float>(k) / kSamplesPerSegment;
      total += ArcLength(segments_[s], u0, u);
      samples_.push_back({total, static_cast<uint32_t>(s), u});
    }
  }
}

// Needs at least one segment, which both callers check first.
SplinePath::Place SplinePath::Locate(float distance) const {
  float length = Length();
  if (closed_ && length > 0) {
    // On a closed path of length 8, distance 10 becomes 2 and -1 becomes 7.
    distance = std::fmod(distance, length);
    if (distance < 0) distance += length;
  }
  distance = std::clamp(distance, 0.0f, length);
  // Finds the first sample at or beyond the distance, so the target lies between it and the one
  // before.
  auto it = std::lower_bound(samples_.begin(), samples_.end(), distance,
                             [](const Sample& s, float d) { return s.distance < d; });
  if (it == samples_.begin()) return {&segments_.front(), 0};
  if (it == samples_.end()) return {&segments_.back(), 1};
  const Sample& hi = *it;
  const Sample& lo = *(it - 1);
  float span = hi.distance - lo.distance;
  float f = span > 0 ? (distance - lo.distance) / span : 0;
  // The sample before the first of a segment ends the previous one (u = 1).
  float uLo = lo.segment == hi.segment ? lo.u : 0.0f;
  const Segment& seg = segments_[hi.segment];
  float u = uLo + (hi.u - uLo) * f;
  // The parameter speed changes within a sample: two Newton steps on the
  // exact arc length from the lower sample settle it.
  for (int i = 0; i < 2; ++i) {
    float speed = glm::length(seg.Derivative(u));
    if (speed < 1e-6f) break;
    // Subtracts the length error divided by the speed, and the clamp keeps the step inside the
    // sample interval.
    u = std::clamp(u - (lo.distance + ArcLength(seg, uLo, u) - distance) / speed, uLo, hi.u);
  }
  return {&seg, u};
}

float SplinePath::ToDistance(double fraction) const {
  // A closed path maps fraction 1 to 0, the same point on the loop.
  if (closed_) fraction -= std::floor(fraction);
  else fraction = std::clamp(fraction, 0.0, 1.0);
  return static_cast<float>(fraction * Length());
}

Vec3 SplinePath::PositionAtDistance(float distance) const {
  if (segments_.empty()) return start_.empty() ? Vec3(0) : start_.front();
  Place p = Locate(distance);
  return p.segment->At(p.u);
}

Vec3 SplinePath::TangentAtDistance(float distance) const {
  if (segments_.empty()) return kForward;
  Place p = Locate(distance);
  Vec3 d = p.segment->Derivative(p.u);
  // Where the derivative vanishes, the segment's chord gives the direction, with kForward as the
  // last resort.
  if (glm::length2(d) < 1e-12f) d = p.segment->At(1) - p.segment->At(0);
  return glm::length2(d) < 1e-12f ? kForward : glm::normalize(d);
}

Vec3 SplinePath::PositionAtFraction(double fraction) const { return PositionAtDistance(ToDistance(fraction)); }

Vec3 SplinePath::TangentAtFraction(double fraction) const { return TangentAtDistance(ToDistance(fraction)); }

}  // namespace tg
