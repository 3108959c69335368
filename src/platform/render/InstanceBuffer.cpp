/*
 * Turns a draw list into per-instance data for the GPU. GatherBatches lays the copies of each
 * batch side by side in one list, Upload sends that list whole, and Point then aims the attributes
 * at a batch's start, so one buffer serves all batches.
 */
#include "platform/render/InstanceBuffer.h"

#include <cstddef>
#include <cstdint>

#include "platform/render/FrameContent.h"
#include "platform/render/GlApi.h"
#include "platform/render/Material.h"

namespace tg {

namespace {
// A matrix attribute takes one location per column: the model fills 4 to 7, the normal matrix 8 to
// 10, and the tint 11.
constexpr GLuint kModel = 4, kNormalMatrix = 8, kTint = 11;
}  // namespace

// Draws A, B, A with equal A's give batch A (start 0, count 2) and batch B (start 2, count 1).
// Each item is compared with the batches' first items in turn, so the cost grows with items times
// batches.
void GatherBatches(const std::vector<const DrawItem*>& items, SameBatch same, bool withLook,
                   std::vector<DrawBatch>& batches, std::vector<InstanceData>& instances) {
  batches.clear();
  std::vector<std::vector<const DrawItem*>> members;
  for (const DrawItem* item : items) {
    size_t b = 0;
    if (same)
      while (b < batches.size() && !same(*batches[b].first, *item)) ++b;
    if (!same || b == batches.size()) {
      batches.push_back({item, 0, 0});
      members.emplace_back();
      b = batches.size() - 1;
    }
    members[b].push_back(item);
  }
  // Starts can only be set once all items are sorted in, since a late item may still lengthen an
  // early batch.
  instances.clear();
  for (size_t b = 0; b < batches.size(); ++b) {
    batches[b].start = instances.size();
    batches[b].count = members[b].size();
    for (const DrawItem* item : members[b]) {
      InstanceData& d = instances.emplace_back();
      d.model = item->model;
      // Without the look the material is never touched, and normal matrix and tint keep their
      // defaults.
      if (!withLook) continue;
      // Keeps normals perpendicular under uneven scale: stretching x by 2 scales a normal's x by
      // 0.5.
      d.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item->model)));
      d.tint = Vec4(item->material->ColorOr("_Color", Color(1)) * item->tint);
    }
  }
}

InstanceBuffer::~InstanceBuffer() {
  if (gl::Available() && vbo_) gl::DeleteBuffers(1, &vbo_);
}

void InstanceBuffer::Upload(const std::vector<InstanceData>& instances) {
  if (!vbo_) gl::GenBuffers(1, &vbo_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Replaces the buffer's whole contents, so batches from an earlier upload can no longer be drawn
  // from it.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                 instances.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::Point(size_t first) const {
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(InstanceData);
  // With a buffer bound, GL reads the pointer argument as a byte offset into it.
  const uintptr_t base = first * sizeof(InstanceData);
  auto column = [&](GLuint location, GLint size, size_t offset) {
    gl::EnableVertexAttribArray(location);
    gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offset));
    gl::VertexAttribDivisor(location, 1);
  };
  for (GLuint c = 0; c < 4; ++c)
    column(kModel + c, 4, offsetof(InstanceData, model) + c * sizeof(Vec4));
  for (GLuint c = 0; c < 3; ++c)
    column(kNormalMatrix + c, 3, offsetof(InstanceData, normalMatrix) + c * sizeof(Vec3));
  column(kTint, 4, offsetof(InstanceData, tint));
}

}  // namespace tg
