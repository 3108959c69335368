/*
 * Keeps layer names and one 32-bit row of interaction bits per layer, checking each layer number
 * before it is used as an index or a shift.
 */
#include "platform/physics/LayerTable.h"

namespace tg {

LayerTable::LayerTable() { rows_.fill(kAllLayers); }

bool LayerTable::SetName(int layer, std::string name) {
  if (!IsLayer(layer)) return false;
  names_[layer] = std::move(name);
  return true;
}

const std::string& LayerTable::Name(int layer) const {
  static const std::string kNone;
  return IsLayer(layer) ? names_[layer] : kNone;
}

int LayerTable::Find(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  // When two layers share a name, the lower number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

bool LayerTable::SetInteract(int a, int b, bool interact) {
  if (!IsLayer(a) || !IsLayer(b)) return false;
  if (interact) {
    // Switching (3, 5) sets bit 5 of row 3 and bit 3 of row 5, which keeps the matrix symmetric.
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
  return true;
}

bool LayerTable::Interacts(int a, int b) const {
  return IsLayer(a) && IsLayer(b) && (rows_[a] >> b) & 1u;
}

}  // namespace tg
