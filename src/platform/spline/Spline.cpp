/*
 * Connects a local-space curve to the entity's current transform. The curve is cached, while
 * scale, position and direction are worked out on every query, so moving the entity needs no
 * rebuild but editing the points does.
 */
#include "platform/spline/Spline.h"

#include <cmath>

#include "platform/scene/Entity.h"

namespace tg {

void Spline::Describe(TypeBuilder<Spline>& t) {
  t.Name("Spline").Field("points", &Spline::points).Field("closed", &Spline::closed);
}

void Spline::Rebuild() {
  // Without clearing the flag, Path would return the old curve.
  built_ = false;
  Path();
}

const SplinePath& Spline::Path() const {
  if (!built_) {
    path_ = SplinePath(points, closed);
    built_ = true;
  }
  return path_;
}

float Spline::WorldScale() const {
  Vec3 s = glm::abs(GetEntity().LossyScale());
  return (s.x + s.y + s.z) / 3.0f;
}

float Spline::Length() const { return Path().Length() * WorldScale(); }

Vec3 Spline::PositionAtFraction(double fraction) const {
  return GetEntity().TransformPoint(Path().PositionAtFraction(fraction));
}

Vec3 Spline::TangentAtFraction(double fraction) const {
  Vec3 local = Path().TangentAtFraction(fraction);
  // The zero w component leaves out translation, as a direction must ignore the entity's position.
  Vec3 world = Vec3(GetEntity().LocalToWorld() * Vec4(local, 0));
  return glm::length2(world) < 1e-12f ? GetEntity().Forward() : glm::normalize(world);
}

}  // namespace tg
