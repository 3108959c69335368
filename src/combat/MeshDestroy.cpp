/*
 * Cuts a mesh by repeated halving and turns the results into entities. DestroyMesh holds the list
 * of pieces and on each pass replaces it by the halves GenerateMesh makes; GenerateMesh sorts
 * triangles by side, splits those that straddle the plane and hands each cut edge to AddEdge,
 * which closes the hole. The edge fields carry the cap's state between AddEdge calls, so one cut
 * has to finish before another begins.
 */
#include "combat/MeshDestroy.h"

#include <algorithm>

#include "platform/core/Fault.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

namespace {

// The bounds a cut plane's point is drawn from reach this far past the piece.
constexpr float kCutMargin = 0.5f;

// Gives zero for a vector too short to divide by its length.
Vec3 Unit(Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vec3(0);
}

// Where the edge from `from` to `to` meets the plane, as a point and as the
// fraction of the edge.
struct Crossing {
  Vec3 point;
  float t;
};

// The fraction later weights normals and texture coordinates: on an edge 4 long, met at distance
// 1, t is 0.25. Only t is clamped, and an edge of no length gives 0.
Crossing Cross(const Plane& plane, Vec3 from, Vec3 to) {
  const Vec3 direction = Unit(to - from);
  float distance = 0;
  plane.Raycast(from, direction, distance);
  const float length = glm::length(to - from);
  const float t = length > 0 ? std::clamp(distance / length, 0.0f, 1.0f) : 0.0f;
  return {from + direction * distance, t};
}

}  // namespace

void MeshDestroy::Describe(TypeBuilder<MeshDestroy>& t) {
  t.Name("MeshDestroy")
      .Field("CutCascades", &MeshDestroy::CutCascades)
      .Field("ExplodeForce", &MeshDestroy::ExplodeForce)
      .State("edgeSet", &MeshDestroy::edgeSet)
      .State("edgeVertex", &MeshDestroy::edgeVertex)
      .State("edgeUV", &MeshDestroy::edgeUV)
      .Message("DestroyMesh", &MeshDestroy::DestroyMesh);
}

void MeshDestroy::DestroyMesh() {
  // Every piece copies the renderer's materials: check the whole prop
  // before anything is cut.
  MeshFilter* filter = GetEntity().GetComponent<MeshFilter>();
  if (!filter) throw Fault("no mesh filter to shatter");
  if (!filter->mesh()) throw Fault("the mesh filter has no mesh to shatter");
  if (!GetEntity().GetComponent<MeshRenderer>()) throw Fault("no mesh renderer to give the pieces their materials");
  Mesh& mesh = *filter->mesh();
  mesh.RecalculateBounds();
  std::vector<PartMesh> parts{PartMesh::FromMesh(mesh)};

  Random& random = GetEngine().random;
  for (int pass = 0; pass < CutCascades; ++pass) {
    std::vector<PartMesh> cut;
    cut.reserve(parts.size() * 2);
    for (const PartMesh& part : parts) {
      Bounds b = part.Bounds;
      // Gives a flat piece some depth to draw from; a plane can therefore miss the piece and leave
      // one half empty.
      b.extents += Vec3(kCutMargin * 0.5f);
      const Vec3 normal = random.OnUnitSphere();
      const float x = random.Range(b.min().x, b.max().x);
      const float y = random.Range(b.min().y, b.max().y);
      const float z = random.Range(b.min().z, b.max().z);
      const Plane plane(normal, Vec3(x, y, z));
      cut.push_back(GenerateMesh(part, plane, true));
      cut.push_back(GenerateMesh(part, plane, false));
    }
    parts = std::move(cut);
  }

  const Vec3 origin = GetEntity().Position();
  for (PartMesh& part : parts) {
    part.MakeEntity(*this);
    // MakeEntity has to run first: it sets Entity and recomputes Bounds. A centre of (0, 2, 0)
    // with ExplodeForce 100 gives a force of (0, 200, 0).
    part.Entity->GetComponent<Rigidbody>()->AddForceAtPosition(part.Bounds.center * ExplodeForce, origin);
  }
  // Last, because MakeEntity reads the transform, mesh name and materials of this entity.
  GetScene().Destroy(GetEntity());
}

PartMesh MeshDestroy::GenerateMesh(const PartMesh& original, const Plane& plane, bool left) {
  PartMesh part;
  const std::vector<Vec3>& v = original.Vertices;
  const std::vector<Vec3>& n = original.Normals;
  const std::vector<Vec2>& uv = original.UV;
  for (size_t s = 0; s < original.Triangles.size(); ++s) {
    const int subMesh = static_cast<int>(s);
    const std::vector<int>& triangles = original.Triangles[s];
    // Each sub-mesh gets a cap fan of its own.
    edgeSet = false;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      const int corner[3] = {triangles[i], triangles[i + 1], triangles[i + 2]};
      bool in[3];
      int k = 0;
      for (int c = 0; c < 3; ++c) k += (in[c] = plane.GetSide(v[static_cast<size_t>(corner[c])]) == left);
      if (k == 0) continue;
      if (k == 3) {
        const size_t a = static_cast<size_t>(corner[0]), b = static_cast<size_t>(corner[1]),
                     c = static_cast<size_t>(corner[2]);
        part.AddTriangle(subMesh, v[a], v[b], v[c], n[a], n[b], n[c], uv[a], uv[b], uv[c]);
        continue;
      }
      // The lone corner is the one whose side differs from the other two: true, true, false gives
      // 2. Taking the others in cyclic order, here 0 and 1, preserves the winding.
      const int lone = in[1] == in[2] ? 0 : in[0] == in[2] ? 1 : 2;
      const size_t l = static_cast<size_t>(corner[lone]);
      const size_t a = static_cast<size_t>(corner[(lone + 1) % 3]);
      const size_t b = static_cast<size_t>(corner[(lone + 2) % 3]);
      const Crossing c1 = Cross(plane, v[l], v[a]);
      const Crossing c2 = Cross(plane, v[l], v[b]);
      const Vec3 n1 = glm::mix(n[l], n[a], c1.t), n2 = glm::mix(n[l], n[b], c2.t);
      const Vec2 uv1 = glm::mix(uv[l], uv[a], c1.t), uv2 = glm::mix(uv[l], uv[b], c2.t);

      // The cap faces out of the kept half, hence against the plane's normal on the side where
      // GetSide is true.
      AddEdge(subMesh, part, left ? -plane.normal : plane.normal, c1.point, c2.point, uv1, uv2);

      // With one corner kept, the tip is a triangle; with two, the remainder is a quad c1, a, b,
      // c2, split along c1 to b.
      if (k == 1) {
        part.AddTriangle(subMesh, v[l], c1.point, c2.point, n[l], n1, n2, uv[l], uv1, uv2);
      } else {
        part.AddTriangle(subMesh, c1.point, v[a], v[b], n1, n[a], n[b], uv1, uv[a], uv[b]);
        part.AddTriangle(subMesh, c1.point, v[b], c2.point, n1, n[b], n2, uv1, uv[b], uv2);
      }
    }
  }
  // The next pass and MakeEntity read the finished arrays.
  part.FillArrays();
  return part;
}

void MeshDestroy::AddEdge(int subMesh, PartMesh& partMesh, Vec3 normal, Vec3 vertex1, Vec3 vertex2, Vec2 uv1,
                          Vec2 uv2) {
  if (!edgeSet) {
    edgeSet = true;
    edgeVertex = vertex1;
    edgeUV = uv1;
    return;
  }
  // The fan's centre lies on the first edge, so that edge needs no triangle: four edges give
  // three. The plane through the three points tells which vertex order faces `normal`.
  edgePlane = Plane(edgeVertex, vertex1, vertex2);
  const bool side = edgePlane.GetSide(edgeVertex + normal);
  partMesh.AddTriangle(subMesh, edgeVertex, side ? vertex1 : vertex2, side ? vertex2 : vertex1, normal, normal,
                       normal, edgeUV, uv1, uv2);
}

}  // namespace tg
