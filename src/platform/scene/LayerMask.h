// LayerMask: a set of physics layers (0..31), one bit each.
//
//   LayerMask hits = LayerMask::Of({8, 10});
//   if (hits.Contains(collider.Layer())) ...
//
// In the data a mask is a list of layer names or numbers, or a bit mask
// (its codec is in Codec.h).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace tg {

struct LayerMask {
  uint32_t value = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  static LayerMask Of(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) m.value |= 1u << l;
    return m;
  }
  static LayerMask All() { return LayerMask{0xffffffffu}; }
};

}  // namespace tg
