/*
 * Adds both spline components to the engine's type registry at the default order of 0.
 */
#include "platform/spline/InstallSplines.h"

#include "platform/scene/Engine.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

namespace tg {

void InstallSplines(Engine& engine) {
  engine.types.Add<Spline>();
  engine.types.Add<SplineFollower>();
}

}  // namespace tg
