// RectOffset: inner margins of a layout group, in whole canvas pixels.
//
// In the data: "padding": {"left": 10, "right": 10, "top": 20, "bottom": 0}.
#pragma once

#include "platform/scene/TypeInfo.h"

namespace tg {

struct RectOffset {
  TG_RECORD(RectOffset)
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

}  // namespace tg
