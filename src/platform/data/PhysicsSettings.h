// PhysicsSettings: what data/settings.json says about physics, published as
// an engine service for the physics module (engine.FindService<PhysicsSettings>()).
//
// Layers interact unless their pair is listed in `ignoredPairs` (the data
// names pairs that never touch, e.g. ["Particle", "Particle"]). The layer
// names themselves are in Engine::layerNames.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace tg {

struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  std::vector<std::pair<int, int>> ignoredPairs;  // layer numbers, each pair once

  bool Interacts(int a, int b) const {
    for (const auto& [x, y] : ignoredPairs)
      if ((x == a && y == b) || (x == b && y == a)) return false;
    return true;
  }
};

}  // namespace tg
