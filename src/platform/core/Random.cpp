/*
 * Turns raw 32-bit outputs into floats, integers and points, so the order of the draws decides the
 * later results.
 */
#include "platform/core/Random.h"

namespace tg {

float Random::Value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // For 2 to 5 the span is 3; an output of 2^31 gives (2^31 * 3) >> 32 = 1, so 3 is returned.
  return min + static_cast<int>((static_cast<uint64_t>(Next()) * span) >> 32);
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::length2(p) <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    Vec3 p = InsideUnitSphere();
    float l2 = glm::length2(p);
    if (l2 > 1e-6f) return p / std::sqrt(l2);
  }
}

}  // namespace tg
