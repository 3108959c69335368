// MeshDestroy: shatters its entity's mesh into convex pieces.
//
// `DestroyMesh` cuts the mesh `CutCascades` times: every pass cuts each
// piece in two along a random plane through its bounds, so a shatter gives
// 2^`CutCascades` pieces. Each cut face is capped with a fan of triangles.
// The pieces become entities of their own with a convex collider, a body
// and a MeshDestroy of the same settings (each can be shattered again),
// pushed by `ExplodeForce`; the shattered entity goes. The entity needs a
// MeshFilter with a mesh and a MeshRenderer (a missing one is a fault of the
// data: nothing is cut). Nothing in the game's code calls it; the
// level data decides when a prop shatters.
#pragma once

#include "combat/PartMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class MeshDestroy : public Component {
  TG_COMPONENT(MeshDestroy)

 public:
  int CutCascades = 1;
  float ExplodeForce = 0;

  void DestroyMesh();

  // The side of `plane` where GetSide equals `left`, capped along the cut.
  PartMesh GenerateMesh(const PartMesh& original, const Plane& plane, bool left);
  // One step of the cap fan of the current cut: the first call of a
  // sub-mesh records the fan's centre, each later one adds a triangle.
  void AddEdge(int subMesh, PartMesh& partMesh, Vec3 normal, Vec3 vertex1, Vec3 vertex2, Vec2 uv1, Vec2 uv2);

 private:
  bool edgeSet = false;
  Vec3 edgeVertex{0};
  Vec2 edgeUV{0};
  Plane edgePlane;
};

}  // namespace tg
