/*
 * Builds a piece in two stages, then gives it an entity in the scene. A piece from a cut grows
 * through AddTriangle and is published by FillArrays, while FromMesh writes the finished arrays
 * directly; MakeEntity takes its geometry from the finished ones. So FillArrays has to follow the
 * last AddTriangle, or the entity comes out with stale or empty geometry.
 */
#include "combat/PartMesh.h"

#include <memory>

#include "combat/MeshDestroy.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

PartMesh PartMesh::FromMesh(const Mesh& mesh) {
  PartMesh part;
  part.Vertices = mesh.Vertices();
  // A mesh authored without normals or texture coordinates cuts as if
  // they were zero.
  part.Normals = mesh.Normals();
  part.Normals.resize(part.Vertices.size(), Vec3(0));
  part.UV = mesh.UV();
  part.UV.resize(part.Vertices.size(), Vec2(0));
  for (int s = 0; s < mesh.SubMeshCount(); ++s) {
    const std::vector<uint32_t>& indices = mesh.GetTriangles(s);
    // Indices are signed here and unsigned in Mesh, so they are converted element by element.
    part.Triangles.emplace_back(indices.begin(), indices.end());
  }
  part.Bounds = mesh.GetBounds();
  return part;
}

// No vertex is shared: each call appends three and indexes them in order, so the second triangle
// of a piece uses 3, 4 and 5. Lower sub-meshes without triangles get empty lists, which keeps
// sub-mesh numbers matched to materials.
void PartMesh::AddTriangle(int submesh, Vec3 vert1, Vec3 vert2, Vec3 vert3, Vec3 normal1, Vec3 normal2,
                           Vec3 normal3, Vec2 uv1, Vec2 uv2, Vec2 uv3) {
  while (static_cast<int>(_Triangles.size()) < submesh + 1) _Triangles.emplace_back();
  std::vector<int>& indices = _Triangles[static_cast<size_t>(submesh)];
  Vec3 lower = Bounds.min();
  Vec3 upper = Bounds.max();
  for (Vec3 v : {vert1, vert2, vert3}) {
    indices.push_back(static_cast<int>(_Verticies.size()));
    _Verticies.push_back(v);
    lower = glm::min(lower, v);
    upper = glm::max(upper, v);
  }
  _Normals.insert(_Normals.end(), {normal1, normal2, normal3});
  _UVs.insert(_UVs.end(), {uv1, uv2, uv3});
  Bounds.SetMinMax(lower, upper);
}

void PartMesh::FillArrays() {
  Vertices = _Verticies;
  Normals = _Normals;
  UV = _UVs;
  Triangles = _Triangles;
}

void PartMesh::MakeEntity(MeshDestroy& original) {
  tg::Entity& source = original.GetEntity();
  Scene& scene = original.GetScene();
  // Built inactive, so every component is created with its final settings.
  tg::Entity& piece = scene.CreateEntity(source.Name());
  piece.SetActive(false);
  piece.SetPosition(source.Position());
  piece.SetRotation(source.Rotation());
  piece.SetLocalScale(source.LocalScale());

  auto mesh = std::make_shared<Mesh>(original.GetEntity().GetComponent<MeshFilter>()->mesh()->name);
  mesh->SetVertices(Vertices);
  mesh->SetNormals(Normals);
  mesh->SetUV(UV);
  for (size_t s = 0; s < Triangles.size(); ++s)
    mesh->SetTriangles(std::vector<uint32_t>(Triangles[s].begin(), Triangles[s].end()), static_cast<int>(s));
  mesh->RecalculateBounds();
  // Replaces the box that was grown from the origin; DestroyMesh takes its push from this centre.
  Bounds = mesh->GetBounds();

  piece.AddComponent<MeshRenderer>().SetMaterials(source.GetComponent<MeshRenderer>()->materials());
  piece.AddComponent<MeshFilter>().SetMesh(mesh);
  MeshCollider& collider = piece.AddComponent<MeshCollider>();
  collider.vertices = Vertices;
  piece.AddComponent<Rigidbody>();
  MeshDestroy& again = piece.AddComponent<MeshDestroy>();
  again.CutCascades = original.CutCascades;
  again.ExplodeForce = original.ExplodeForce;
  piece.SetActive(true);
  // Handed back for DestroyMesh, which reaches the body through it.
  Entity = &piece;
}

}  // namespace tg
