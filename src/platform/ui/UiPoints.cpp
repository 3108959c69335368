/*
 * Finds an element by name and gives its screen centre, refreshing the UI first so that the answer
 * matches the current layout.
 */
#include "platform/ui/UiPoints.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tg {

std::optional<Vec2> UiElementCenter(Scene& scene, std::string_view name) {
  UiSystem& ui = scene.System<UiSystem>();
  ui.Refresh();
  for (Canvas* canvas : ui.Canvases()) {
    std::optional<Vec2> found;
    canvas->GetEntity().Walk(false, [&](const Entity& e) {
      // An entity of that name without a RectTransform does not count, and the search goes on.
      const RectTransform* rect = e.Name() == name ? e.GetComponent<RectTransform>() : nullptr;
      if (rect) found = rect->ScreenCenter();
      return !found;
    });
    if (found) return found;
  }
  return std::nullopt;
}

}  // namespace tg
