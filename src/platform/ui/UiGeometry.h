// Small geometry helpers of the UI: hit tests on screen quads.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace tg {

// True when `p` lies inside or on the edge of the convex quad `corners`
// (in order around it, either direction). A quad squashed to a line or a
// point (an element at zero scale) contains nothing.
bool QuadContains(const std::array<Vec2, 4>& corners, Vec2 p);

}  // namespace tg
