// The platform's one random generator. Seeded from the command line (--seed)
// so that a run is reproducible; every random draw of the game goes through
// it. The draws are computed from the raw 32-bit outputs by our own formulas
// (not std distributions) so results are identical across standard libraries.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace tg {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }

  // Uniform float in [0, 1].
  float Value();
  // Uniform float in [min, max] (either order).
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform point inside / on the unit sphere.
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

 private:
  uint32_t Next() { return static_cast<uint32_t>(engine_()); }
  std::mt19937 engine_;
};

}  // namespace tg
