/*
 * Paints a canvas by walking its elements with one shared painter, which is given each element's
 * matrix and group alpha before its graphics paint.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiWalk.h"

namespace tg {

void UiRenderer::Draw(const Canvas& canvas, Batch2D& batch) {
  UiPainter painter(batch, canvas.Projector());
  Scene* scene = canvas.GetEntity().GetScene();
  WalkCanvas(canvas, [&](const UiNode& node) {
    // This skips only the node's own graphics; its children are still visited and judged by their
    // own group state.
    if (node.group.alpha <= 0) return;
    painter.SetElement(node.toCanvas, node.group.alpha);
    for (Graphic* g : node.entity.GetComponents<Graphic>()) {
      if (!g->Enabled()) continue;
      if (scene) scene->Dispatch(*g, "draw", [&] { g->Paint(painter); });
      else g->Paint(painter);
    }
  });
}

}  // namespace tg
