/*
 * Converts a world speed into a change of track fraction each frame and places the entity from
 * that fraction. Binding, starting and stepping all end in Place, which does nothing without a
 * track.
 */
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tg {

void SplineFollower::Describe(TypeBuilder<SplineFollower>& t) {
  t.Name("SplineFollower")
      .Field("spline", &SplineFollower::spline)
      .Field("followSpeed", &SplineFollower::followSpeed)
      .Field("fraction", &SplineFollower::fraction)
      .Field("orient", &SplineFollower::orient)
      .Field("endBehaviour", &SplineFollower::endBehaviour);
}

void SplineFollower::Bind(Spline* track) {
  spline = track;
  fraction = 0;
  Place();
}

void SplineFollower::SetFraction(double f) {
  // Loop wraps both ways, 1.25 to 0.25 and -0.25 to 0.75; Stop clamps, so the end is exactly 0 or
  // 1 and OnFrame's comparison can detect it.
  fraction = endBehaviour == SplineEnd::Loop ? f - std::floor(f) : std::clamp(f, 0.0, 1.0);
  Place();
}

void SplineFollower::OnStarted() { Place(); }

void SplineFollower::OnFrame() {
  Spline* track = spline.Get();
  if (!track || followSpeed == 0) return;
  bool stopped = endBehaviour == SplineEnd::Stop &&
                 ((followSpeed > 0 && fraction >= 1) || (followSpeed < 0 && fraction <= 0));
  if (stopped) return;
  float length = track->Length();
  float dt = GetEngine().time.deltaTime;
  // Also guards the division below against a track with no length.
  if (length <= 0 || dt <= 0) return;
  // At speed 5, a 0.02 s frame on a 50-unit track adds 0.002.
  SetFraction(fraction + static_cast<double>(followSpeed) * dt / length);
}

void SplineFollower::Place() {
  Spline* track = spline.Get();
  if (!track) return;
  Entity& e = GetEntity();
  e.SetPosition(track->PositionAtFraction(fraction));
  if (orient) e.SetRotation(LookRotation(track->TangentAtFraction(fraction), kUp));
}

}  // namespace tg
