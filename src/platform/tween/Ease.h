// Easing curves for tweens: the standard Penner set plus linear.
//
// A tween that names no curve (Ease::Unset) eases out-quad, the library's
// default. EaseValue maps a cycle's progress 0..1 to the eased fraction; the
// curves start at 0 and end at 1, the back and elastic ones overshoot in
// between. kEaseNames lists the names by value for authored data ("OutQuad",
// "InOutBounce", ...).
#pragma once

#include <array>

namespace tg {

enum class Ease {
  Unset,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr std::array<const char*, 32> kEaseNames{
    "Unset",     "Linear",
    "InSine",    "OutSine",    "InOutSine",
    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",   "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",
    "InCirc",    "OutCirc",    "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Eased fraction of progress t (0..1; values outside are clamped).
float EaseValue(Ease ease, float t);

}  // namespace tg
