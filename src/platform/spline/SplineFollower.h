// SplineFollower: moves its entity along a Spline at a steady speed.
//
// Each frame the entity advances `followSpeed` world units per second of
// scaled time along the bound track (so it stands still at time scale 0 and
// with speed 0), is placed on the curve and, with `orient`, turned so that
// its forward follows the tangent with the world up. Fraction() is the
// position on the track from 0 (start) to 1 (end). At the end of an open
// track `endBehaviour` either stops it there (Stop) or starts it over (Loop);
// negative speeds run backwards with the same rule at the start. The vehicle
// binds the level's track when the level is loaded and drives followSpeed
// from its speed tween; the values before that come from the data.
//
// The entity is only placed when it moves (or is bound or set), so other
// code may take it over while the follower stands still.
#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/spline/Spline.h"

namespace tg {

enum class SplineEnd { Stop, Loop };

template <>
struct EnumNames<SplineEnd> {
  static constexpr std::array names{"Stop", "Loop"};
};

class SplineFollower : public Component {
  TG_COMPONENT(SplineFollower)

 public:
  Ref<Spline> spline;
  float followSpeed = 0;  // world units per second of scaled time
  double fraction = 0;    // where on the track, 0..1
  bool orient = true;
  SplineEnd endBehaviour = SplineEnd::Stop;

  // Binds a track (or none) and places the entity at its start.
  void Bind(Spline* track);
  double Fraction() const { return fraction; }
  void SetFraction(double f);

  void OnStarted() override;
  void OnFrame() override;

 private:
  void Place();
};

}  // namespace tg
