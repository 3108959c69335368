/*
 * Obtains hull points at creation when none were given, and later scales them into a convex shape.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/physics/ColliderShapeSource.h"
#include "platform/scene/Engine.h"

namespace tg {

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
  t.Name("MeshCollider").Base<Collider>().Field("vertices", &MeshCollider::vertices);
}

void MeshCollider::OnCreated() {
  if (!vertices.empty()) return;
  auto* source = GetEngine().FindService<ColliderShapeSource>();
  // The result is not needed: without an answer the list simply stays empty.
  if (source && source->meshVertices) source->meshVertices(GetEntity(), vertices);
}

Shape MeshCollider::MakeShape(Vec3 lossyScale) const {
  std::vector<Vec3> points;
  points.reserve(vertices.size());
  // The sign of the scale is kept, so a mirrored entity gets a mirrored hull.
  for (Vec3 v : vertices) points.push_back(v * lossyScale);
  return Shape::ConvexMesh(std::move(points));
}

void MeshCollider::AppendShapeKey(std::vector<float>& key) const {
  // The key grows by three floats per vertex, so adding or removing points changes it too.
  for (Vec3 v : vertices) key.insert(key.end(), {v.x, v.y, v.z});
}

}  // namespace tg
