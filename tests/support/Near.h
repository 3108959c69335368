// Whether two vectors (placements, directions, scales, colours) lie within a
// distance of each other. A failure shows both and how far apart they are,
// and glm vectors print as (x, y, z) in every gtest message.
//
//   EXPECT_TRUE(Near(e.Position(), {1, 2, 3}));
//   EXPECT_TRUE(Near(icon, {490, 75}, 0.05f)) << "after the camera moved";
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <type_traits>

#include "platform/core/Math.h"

namespace glm {
template <length_t L, typename T, qualifier Q>
void PrintTo(const vec<L, T, Q>& v, std::ostream* os) {
  *os << "(";
  for (length_t i = 0; i < L; ++i) *os << (i > 0 ? ", " : "") << v[i];
  *os << ")";
}
}  // namespace glm

namespace tg::testing_support {

template <glm::length_t L, glm::qualifier Q>
::testing::AssertionResult Near(const glm::vec<L, float, Q>& got,
                                const std::type_identity_t<glm::vec<L, float, Q>>& want, float tolerance = 1e-4f) {
  const float distance = glm::distance(got, want);
  if (distance <= tolerance) return ::testing::AssertionSuccess();
  // At the stream's usual precision: gtest's own would print 1e-4f as 9.9999997e-05.
  std::ostringstream why;
  why << ::testing::PrintToString(got) << " is " << distance << " from " << ::testing::PrintToString(want)
      << ", more than " << tolerance;
  return ::testing::AssertionFailure() << why.str();
}

}  // namespace tg::testing_support
