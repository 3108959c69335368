// ColliderShapeSource: where colliders added without a size or a mesh ask
// what their entity shows. An engine service the rendering module provides
// (the physics module does not know renderers or meshes):
//
//   auto source = std::make_shared<ColliderShapeSource>();
//   source->rendererBounds = [](const Entity& e, Bounds& b) { ... renderer's LocalBounds ... };
//   source->meshVertices = [](const Entity& e, std::vector<Vec3>& v) { ... mesh filter's vertices ... };
//   engine.SetService(source);
//
// Both answer in the entity's own space and return false when the entity has
// nothing to offer. Without the service, or without an answer, a box is a
// unit cube and a mesh collider stays empty (and takes no part).
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace tg {

class Entity;

struct ColliderShapeSource {
  std::function<bool(const Entity&, Bounds&)> rendererBounds;
  std::function<bool(const Entity&, std::vector<Vec3>&)> meshVertices;
};

}  // namespace tg
