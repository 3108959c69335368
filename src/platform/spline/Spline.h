// Spline: a track authored as control points on an entity.
//
// `points` are in the entity's local space and `closed` joins the last point
// back to the first. The smooth, arc-length parameterised curve (SplinePath)
// is built once, when the spline is created (loaded or cloned); call Rebuild
// after changing the points in code. Queries answer in world space, so a
// level clone can be placed anywhere: distances are world units, assuming
// the entity is scaled uniformly (the mean of its scale is used).
// SplineFollower moves an entity along it.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/spline/SplinePath.h"

namespace tg {

class Spline : public Component {
  TG_COMPONENT(Spline)

 public:
  std::vector<Vec3> points;
  bool closed = false;

  void Rebuild();
  const SplinePath& Path() const;

  // World length of the track.
  float Length() const;
  Vec3 PositionAtFraction(double fraction) const;
  // Unit world direction of travel.
  Vec3 TangentAtFraction(double fraction) const;

  void OnCreated() override { Rebuild(); }

 private:
  float WorldScale() const;

  // Built on first use when asked before creation (a template, a fresh AddComponent).
  mutable SplinePath path_;
  mutable bool built_ = false;
};

}  // namespace tg
