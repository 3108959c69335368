// What differs between the draws of one mesh with one material: each copy's
// placement and colour, uploaded once a pass so that all copies go in one
// instanced draw call (attribute locations 4 to 11 of the scene and shadow
// shaders, one step per instance).
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tg {

struct InstanceData {
  Mat4 model{1};
  glm::mat3 normalMatrix{1};  // inverse transpose of the model's 3 x 3 part
  Vec4 tint{1};               // the material's colour times the draw's tint
};

struct DrawItem;

// Draws that go as one: `count` copies from `start` in the instance list,
// all drawn as `first` is (its mesh, sub-mesh and look).
struct DrawBatch {
  const DrawItem* first = nullptr;
  size_t start = 0, count = 0;
};

// Gathers `items` (in the order they should be drawn) into batches of the
// ones `Same` as a batch's first, each batch where its first item stood and
// its copies in their own order; `instances` gets their data in batch order
// (placement only unless `withLook`). Without `Same` every item is its own
// batch.
using SameBatch = bool (*)(const DrawItem& a, const DrawItem& b);
void GatherBatches(const std::vector<const DrawItem*>& items, SameBatch same, bool withLook,
                   std::vector<DrawBatch>& batches, std::vector<InstanceData>& instances);

class InstanceBuffer {
 public:
  InstanceBuffer() = default;
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  void Upload(const std::vector<InstanceData>& instances);
  // Points the bound vertex array's instance attributes at the copies from
  // `first` on.
  void Point(size_t first) const;

 private:
  unsigned vbo_ = 0;
};

}  // namespace tg
