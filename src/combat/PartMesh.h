// PartMesh: one piece of a mesh being shattered by MeshDestroy.
//
// Triangles are collected into growable lists (`AddTriangle`, which also
// grows `Bounds` around them), copied into the finished arrays
// (`FillArrays`), and turned into a physics-driven entity of their own
// (`MakeEntity`). A piece whose triangles all fell on the other side of a
// cut stays empty and still becomes an entity, with an empty mesh.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tg {

class Entity;
class Mesh;
class MeshDestroy;

class PartMesh {
 public:
  // --- being collected
  std::vector<Vec3> _Verticies;
  std::vector<Vec3> _Normals;
  std::vector<std::vector<int>> _Triangles;
  std::vector<Vec2> _UVs;

  // --- finished
  std::vector<Vec3> Vertices;
  std::vector<Vec3> Normals;
  std::vector<std::vector<int>> Triangles;
  std::vector<Vec2> UV;

  Ref<tg::Entity> Entity;
  // Mesh space; starts as the empty box at the origin, which it then keeps
  // including as triangles are added.
  tg::Bounds Bounds;

  // The first piece of a shatter: the whole of `mesh`, already finished.
  static PartMesh FromMesh(const Mesh& mesh);

  void AddTriangle(int submesh, Vec3 vert1, Vec3 vert2, Vec3 vert3, Vec3 normal1, Vec3 normal2, Vec3 normal3,
                   Vec2 uv1, Vec2 uv2, Vec2 uv3);
  void FillArrays();
  // The piece as an entity beside the shattered one, with its mesh, the
  // shattered entity's materials, a convex collider, a body and a
  // MeshDestroy of the same settings, so that it can be shattered again.
  void MakeEntity(MeshDestroy& original);
};

}  // namespace tg
