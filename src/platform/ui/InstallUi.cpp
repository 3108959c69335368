/*
 * Fills the engine's type registry with the UI components in one call, so the engine must already
 * exist; nothing here keeps state of its own.
 */
#include "platform/ui/InstallUi.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace tg {

void InstallUi(Engine& engine) {
  // The event system alone is given an explicit execution order; the types below are added with
  // the default.
  engine.types.Add<EventSystem>(EventSystem::kExecutionOrder);
  engine.types.Add<RectTransform>();
  engine.types.Add<Canvas>();
  engine.types.Add<GraphicRaycaster>();
  engine.types.Add<Image>();
  engine.types.Add<Label>();
  engine.types.Add<Text>();
  engine.types.Add<OpacityGroup>();
  engine.types.Add<Selectable>();
  engine.types.Add<LayoutElement>();
}

}  // namespace tg
