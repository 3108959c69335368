// Triangle meshes on the CPU side: vertices, normals, texture coordinates,
// optional vertex colours and one triangle index list per sub-mesh.
//
// Meshes are built by the primitive makers, by loaders and at run time by
// the shattering and triangle-splitting effects; they work without any
// display (bounds, normals and indices are plain data). Triangles are
// clockwise when seen from their front, so the face normal of (a, b, c) is
// cross(b - a, c - a). The GPU copy is made lazily by the renderer the first
// time the mesh is drawn after a change; copying a mesh copies the data only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class MeshBuffers;

class Mesh : public Object, public Resource {
 public:
  explicit Mesh(std::string name = "");
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  ~Mesh() override;

  std::string name;

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<Vec3>& Normals() const { return normals_; }
  const std::vector<Vec2>& UV() const { return uv_; }
  const std::vector<Color>& Colors() const { return colors_; }
  size_t VertexCount() const { return vertices_.size(); }

  // Replacing the vertices keeps the index lists; an index list that then
  // points past the end is reported when the mesh is drawn.
  void SetVertices(std::vector<Vec3> v);
  void SetNormals(std::vector<Vec3> n);
  void SetUV(std::vector<Vec2> uv);
  void SetColors(std::vector<Color> c);

  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  // Index list of one sub-mesh (a multiple of 3). The sub-mesh list grows to
  // hold `subMesh`. Indices past the vertex count or a count that is not a
  // multiple of 3 are refused with a log line.
  bool SetTriangles(std::vector<uint32_t> indices, int subMesh);
  const std::vector<uint32_t>& GetTriangles(int subMesh) const;
  // All sub-meshes' indices, one after the other.
  std::vector<uint32_t> AllTriangles() const;

  // Box around the vertices (mesh space); empty meshes give the zero box.
  const Bounds& GetBounds() const { return bounds_; }
  void RecalculateBounds();
  // Smooth normals: each vertex gets the area-weighted sum of the normals
  // of the triangles that use it.
  void RecalculateNormals();

  // Bumped by every change; the GPU copy compares it.
  uint64_t Version() const { return version_; }
  // True when every index of every sub-mesh is below the vertex count.
  bool IndicesValid() const;

  // Renderer side: the GPU copy (created on first use by the renderer).
  MeshBuffers* Buffers() const { return buffers_.get(); }
  void SetBuffers(std::unique_ptr<MeshBuffers> b) const;

 private:
  void Changed() { ++version_; }

  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<std::vector<uint32_t>> subMeshes_;
  Bounds bounds_;
  uint64_t version_ = 1;
  mutable std::unique_ptr<MeshBuffers> buffers_;
};

}  // namespace tg
