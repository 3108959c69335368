/*
 * Keeps a mesh's vertices and indices on the GPU and draws them instanced. Prepare attaches one
 * MeshBuffers to the mesh and calls Upload when the stored version differs from the mesh's. Upload
 * interleaves the vertices, joins the sub-mesh index lists and notes the span of each in ranges_.
 * Draw picks its span from there, so Prepare has to run before it whenever the mesh has changed.
 */
#include "platform/render/MeshBuffers.h"

#include <algorithm>

#include "platform/render/ColorBytes.h"
#include "platform/render/GlApi.h"
#include "platform/render/InstanceBuffer.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderLog.h"

namespace tg {

namespace {
// Takes 36 bytes: position at 0, normal at 12, uv at 24, colour at 32. Upload hands these offsets
// to GL, so the field types here and its attribute calls must change together.
struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};

}  // namespace

MeshBuffers::~MeshBuffers() {
  if (!gl::Available()) return;
  if (ibo_) gl::DeleteBuffers(1, &ibo_);
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

MeshBuffers* MeshBuffers::Prepare(const Mesh& mesh) {
  if (!gl::Available()) return nullptr;
  MeshBuffers* b = mesh.Buffers();
  if (!b) {
    mesh.SetBuffers(std::unique_ptr<MeshBuffers>(new MeshBuffers()));
    b = mesh.Buffers();
  }
  // Upload stores the version even when it rejects the mesh, so a bad mesh is checked and logged
  // once and not at every draw.
  if (b->version_ != mesh.Version()) b->Upload(mesh);
  return b->drawable_ ? b : nullptr;
}

void MeshBuffers::Upload(const Mesh& mesh) {
  version_ = mesh.Version();
  drawable_ = false;
  if (!mesh.IndicesValid()) {
    RenderLog("mesh '" + mesh.name + "' has indices past its vertices; not drawn");
    return;
  }
  const auto& v = mesh.Vertices();
  const auto& n = mesh.Normals();
  const auto& uv = mesh.UV();
  const auto& c = mesh.Colors();
  std::vector<PackedVertex> packed(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    PackedVertex& p = packed[i];
    // Arrays shorter than the vertex list are filled up per vertex: normal up, uv zero, colour
    // white.
    Vec3 nn = i < n.size() ? n[i] : Vec3(0, 1, 0);
    Vec2 tt = i < uv.size() ? uv[i] : Vec2(0);
    Color cc = i < c.size() ? c[i] : Color(1);
    p.position[0] = v[i].x, p.position[1] = v[i].y, p.position[2] = v[i].z;
    p.normal[0] = nn.x, p.normal[1] = nn.y, p.normal[2] = nn.z;
    p.uv[0] = tt.x, p.uv[1] = tt.y;
    auto bytes = ColorBytes(cc);
    std::copy(bytes.begin(), bytes.end(), p.color);
  }
  std::vector<uint32_t> indices;
  ranges_.clear();
  for (int s = 0; s < mesh.SubMeshCount(); ++s) {
    const auto& list = mesh.GetTriangles(s);
    // Spans count indices, not bytes: lists of 6 and 3 indices give {0, 6} and {6, 3}.
    ranges_.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(list.size())});
    indices.insert(indices.end(), list.begin(), list.end());
  }

  if (!vao_) {
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
  }
  // The vertex array is bound first because it records the index buffer binding and, with each
  // attribute pointer, the vertex buffer bound at that moment.
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BufferData(GL_ARRAY_BUFFER, packed.size() * sizeof(PackedVertex), packed.data(),
                 GL_STATIC_DRAW);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
                 GL_STATIC_DRAW);
  const GLsizei stride = sizeof(PackedVertex);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
  gl::EnableVertexAttribArray(3);
  // GL_TRUE scales the bytes from 0..255 to 0..1 for the shader.
  gl::VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
  gl::BindVertexArray(0);
  drawable_ = true;
}

size_t MeshBuffers::Draw(int subMesh, const InstanceBuffer& instances, size_t first, size_t count) const {
  if (subMesh < 0 || static_cast<size_t>(subMesh) >= ranges_.size() || count == 0) return 0;
  const Range& r = ranges_[subMesh];
  if (r.count == 0) return 0;
  gl::BindVertexArray(vao_);
  instances.Point(first);
  // GL wants the start in bytes: a span that begins at index 6 starts at byte 24.
  gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)),
                            static_cast<GLsizei>(count));
  // A span of 36 indices drawn 5 times counts as 60 triangles.
  return r.count / 3 * count;
}

}  // namespace tg
