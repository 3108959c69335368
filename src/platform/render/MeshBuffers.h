// The GPU copy of a Mesh: one interleaved vertex buffer (position, normal,
// uv, colour) and one index buffer holding every sub-mesh back to back.
//
// Made and refreshed by `MeshBuffers::Prepare` when the mesh is drawn and its
// version changed; freed with the mesh while a GL context exists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tg {

class InstanceBuffer;
class Mesh;

class MeshBuffers {
 public:
  struct Range {
    uint32_t first = 0;  // index offset
    uint32_t count = 0;
  };

  ~MeshBuffers();
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;

  // The up-to-date GPU copy of `mesh`, or nullptr when there is no context
  // or the mesh cannot be drawn (bad indices are logged once per version).
  static MeshBuffers* Prepare(const Mesh& mesh);

  // Binds the vertex array and draws `count` copies of one sub-mesh, placed
  // by `instances` from `first` on; the triangles drawn.
  size_t Draw(int subMesh, const InstanceBuffer& instances, size_t first, size_t count) const;

 private:
  MeshBuffers() = default;
  void Upload(const Mesh& mesh);

  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint64_t version_ = 0;
  bool drawable_ = false;
  std::vector<Range> ranges_;
};

}  // namespace tg
