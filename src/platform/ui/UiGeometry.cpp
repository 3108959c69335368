/*
 * Tests a point against a quad by checking its side of each edge.
 */
#include "platform/ui/UiGeometry.h"

#include <cmath>

namespace tg {

namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

bool QuadContains(const std::array<Vec2, 4>& c, Vec2 p) {
  float area = Cross(c[1] - c[0], c[2] - c[0]) + Cross(c[2] - c[0], c[3] - c[0]);
  if (std::abs(area) < 1e-6f) return false;
  // Multiplying by the winding's sign lets one comparison serve both directions; the small
  // negative limit keeps points on an edge inside.
  const float sign = area > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = c[i], b = c[(i + 1) % 4];
    if (Cross(b - a, p - a) * sign < -1e-4f) return false;
  }
  return true;
}

}  // namespace tg
