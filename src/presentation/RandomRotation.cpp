#include "presentation/RandomRotation.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tg {

void RandomRotation::Describe(TypeBuilder<RandomRotation>& t) {
  t.Name("RandomRotation").Field("rotateAxis", &RandomRotation::rotateAxis).Field("minAngle", &RandomRotation::minAngle);
}

void RandomRotation::OnStarted() {
  Random& random = GetEngine().random;
  Vec3 turn(0);
  for (int a = 0; a < 3; ++a) {
    // The default rounding mode sends a half to the even neighbour.
    const float n = std::nearbyint(random.Range(0.0f, 360.0f / minAngle[a]));
    turn[a] = n * minAngle[a] * rotateAxis[a];
  }
  // An unweighted turn would still round-trip the rotation through Euler
  // angles; leave the orientation exactly as it was instead.
  if (turn == Vec3(0)) return;
  Entity& e = GetEntity();
  e.SetLocalEulerAngles(e.LocalEulerAngles() + turn);
}

}  // namespace tg
