/*
 * Finds the graphics under a screen point by walking the canvas in drawing order and testing each
 * drawn quad. RaycastAll reduces that list to entities.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiWalk.h"

namespace tg {

void GraphicRaycaster::Describe(TypeBuilder<GraphicRaycaster>& t) { t.Name("GraphicRaycaster"); }

Canvas* GraphicRaycaster::GetCanvas() const { return Canvas::RootOf(GetEntity()); }

std::vector<Graphic*> GraphicRaycaster::RaycastGraphics(Vec2 screenPoint) const {
  std::vector<Graphic*> hits;
  Canvas* canvas = GetCanvas();
  if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled()) return hits;
  // Brings the UI up to date first, so the test does not use stale rectangles.
  if (Scene* scene = GetEntity().GetScene()) scene->System<UiSystem>().Refresh();
  WalkCanvas(*canvas, [&](const UiNode& node) {
    // Skips this node's graphics only; the walk itself is not stopped.
    if (!node.group.blocksRaycasts) return;
    for (Graphic* g : node.entity.GetComponents<Graphic>()) {
      if (!g->raycastTarget || !g->Enabled()) continue;
      const RectTransform* rect = node.entity.GetComponent<RectTransform>();
      if (!rect) continue;
      if (QuadContains(canvas->Projector().RectCorners(node.toCanvas, rect->Rect()), screenPoint))
        hits.push_back(g);
    }
  });
  // Hits were gathered in drawing order, so reversing puts the topmost first.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

std::vector<Entity*> GraphicRaycaster::RaycastAll(Vec2 screenPoint) const {
  std::vector<Entity*> out;
  // One entity's graphics are added in a single visit and stay adjacent, so comparing with the
  // last entry removes duplicates.
  for (Graphic* g : RaycastGraphics(screenPoint))
    if (out.empty() || out.back() != &g->GetEntity()) out.push_back(&g->GetEntity());
  return out;
}

}  // namespace tg
