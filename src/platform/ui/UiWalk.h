// UiWalk: the elements of a canvas in drawing order, with what the renderer
// and the raycaster need to know about each.
//
// Drawing order is hierarchy order: an entity, then its children in
// sibling order, so later siblings and children lie on top. Inactive
// entities and their subtrees are skipped.
#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/ui/OpacityGroup.h"

namespace tg {

class Canvas;
class Entity;

struct UiNode {
  Entity& entity;
  Mat4 toCanvas;       // the entity's local space to canvas space
  UiGroupState group;  // opacity groups on it and above it
};

void WalkCanvas(const Canvas& canvas, const std::function<void(const UiNode&)>& visit);

}  // namespace tg
