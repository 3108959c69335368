// GraphicRaycaster: lists the UI elements of its canvas under a screen point.
//
// It sits on the canvas entity. RaycastAll returns the entities of the
// graphics whose drawn rectangle contains the point, topmost first (the
// reverse of drawing order: later siblings and children first). Only
// enabled graphics on active entities with `raycastTarget` count, and not
// those inside an opacity group that does not block raycasts. Rotation and
// scale are honoured, so an element at zero scale is never hit.
//
//   auto hits = raycaster.RaycastAll(input.PointerPosition());
//   Entity* under = hits.empty() ? nullptr : hits.front();
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tg {

class Canvas;
class Graphic;

class GraphicRaycaster : public Component {
  TG_COMPONENT(GraphicRaycaster)

 public:
  // Screen pixels from the top-left corner, y down (as Input reports).
  std::vector<Entity*> RaycastAll(Vec2 screenPoint) const;
  // The graphics hit, topmost first.
  std::vector<Graphic*> RaycastGraphics(Vec2 screenPoint) const;

  // The canvas raycast: on this entity or above it; nullptr without one.
  Canvas* GetCanvas() const;
};

}  // namespace tg
