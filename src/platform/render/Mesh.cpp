/*
 * Holds mesh data and counts its changes, so that a GPU copy can be recognised as stale. Vertices
 * must be set before triangles, because SetTriangles checks indices against the vertices present
 * at that moment. Bounds and normals do not follow the data by themselves: RecalculateBounds and
 * RecalculateNormals have to be called once it is in place.
 */
#include "platform/render/Mesh.h"

#include "platform/render/MeshBuffers.h"
#include "platform/render/RenderLog.h"

namespace tg {

Mesh::Mesh(std::string n) : name(std::move(n)) {}

// The version restarts at 1 and the GPU buffers stay empty. Members are listed by hand, so a new
// data field must be added here and in the assignment below.
Mesh::Mesh(const Mesh& o)
    : Object(o),
      name(o.name),
      vertices_(o.vertices_),
      normals_(o.normals_),
      uv_(o.uv_),
      colors_(o.colors_),
      subMeshes_(o.subMeshes_),
      bounds_(o.bounds_) {}

Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  Object::operator=(o);
  name = o.name;
  vertices_ = o.vertices_;
  normals_ = o.normals_;
  uv_ = o.uv_;
  colors_ = o.colors_;
  subMeshes_ = o.subMeshes_;
  bounds_ = o.bounds_;
  // Counts on from this mesh's own version instead of taking the other's, so the buffers it still
  // holds are seen as outdated.
  Changed();
  return *this;
}

// Defined here because the header only declares MeshBuffers, and destroying the unique_ptr needs
// the full type.
Mesh::~Mesh() = default;

void Mesh::SetVertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  Changed();
}

void Mesh::SetNormals(std::vector<Vec3> n) {
  normals_ = std::move(n);
  Changed();
}

void Mesh::SetUV(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  Changed();
}

void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  Changed();
}

void Mesh::SetSubMeshCount(int count) {
  // Shrinking drops the last index lists, growing adds empty ones, and a negative count clears
  // them all.
  subMeshes_.resize(count < 0 ? 0 : static_cast<size_t>(count));
  Changed();
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
  if (subMesh < 0) {
    RenderLog("mesh '" + name + "': sub-mesh " + std::to_string(subMesh) + " does not exist");
    return false;
  }
  if (indices.size() % 3 != 0) {
    RenderLog("mesh '" + name + "': index count " + std::to_string(indices.size()) +
              " is not a multiple of 3");
    return false;
  }
  // All checks run before anything is stored, so a refused list leaves the mesh and its version as
  // they were.
  for (uint32_t i : indices) {
    if (i >= vertices_.size()) {
      RenderLog("mesh '" + name + "': index " + std::to_string(i) + " is past the " +
                std::to_string(vertices_.size()) + " vertices");
      return false;
    }
  }
  // With one sub-mesh present, setting number 3 grows the list to four and leaves 1 and 2 empty.
  if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(subMesh + 1);
  subMeshes_[subMesh] = std::move(indices);
  Changed();
  return true;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
  // A lasting empty list, so the returned reference is valid for a bad sub-mesh number too.
  static const std::vector<uint32_t> none;
  if (subMesh < 0 || static_cast<size_t>(subMesh) >= subMeshes_.size()) return none;
  return subMeshes_[subMesh];
}

std::vector<uint32_t> Mesh::AllTriangles() const {
  std::vector<uint32_t> all;
  for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds{};
    return;
  }
  // Starts from a real vertex, not zero, so a mesh away from the origin gets a box that does not
  // stretch back to it.
  Vec3 lo = vertices_[0], hi = vertices_[0];
  for (const Vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> n(vertices_.size(), Vec3(0));
  for (const auto& list : subMeshes_) {
    for (size_t t = 0; t + 2 < list.size(); t += 3) {
      uint32_t a = list[t], b = list[t + 1], c = list[t + 2];
      // SetVertices may have shortened the vertex list since the indices were checked.
      if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
      // Not normalised: larger triangles weigh more.
      Vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      // The cross product's length is twice the area: a right triangle with legs of 2 adds length
      // 4, one with legs of 1 adds 1.
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  }
  // Vertices without triangles, or whose faces cancel out, have almost no length to divide by and
  // get an upward normal instead.
  for (Vec3& v : n) v = glm::length2(v) > 1e-20f ? glm::normalize(v) : Vec3(0, 1, 0);
  normals_ = std::move(n);
  Changed();
}

bool Mesh::IndicesValid() const {
  for (const auto& list : subMeshes_)
    for (uint32_t i : list)
      if (i >= vertices_.size()) return false;
  return true;
}

// Works on a const mesh because the buffers are a mutable cache; the previous copy is destroyed
// and the version stays.
void Mesh::SetBuffers(std::unique_ptr<MeshBuffers> b) const { buffers_ = std::move(b); }

}  // namespace tg
