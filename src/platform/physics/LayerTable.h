// Physics layers 0..31: their names and which pairs of layers interact.
//
// Every collider sits on one layer. Two colliders touch (solid contact) or
// overlap (trigger reports) only when their layers interact; a fresh table
// lets every pair interact and names no layer. The level data names the
// layers ("Items", "Particle") and switches pairs off; game code finds a
// layer by name with PhysicsWorld::NameToLayer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/physics/PhysicsTypes.h"

namespace tg {

class LayerTable {
 public:
  LayerTable();

  static bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

  // False when the layer number is out of range.
  bool SetName(int layer, std::string name);
  // Empty for an unnamed or out-of-range layer.
  const std::string& Name(int layer) const;
  // Layer number of a name, -1 when no layer has it.
  int Find(std::string_view name) const;

  // The matrix is symmetric: setting (a, b) sets (b, a). False when a layer
  // number is out of range.
  bool SetInteract(int a, int b, bool interact);
  bool Interacts(int a, int b) const;
  // Bit i set when `layer` interacts with layer i.
  uint32_t Row(int layer) const { return IsLayer(layer) ? rows_[layer] : 0; }

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace tg
