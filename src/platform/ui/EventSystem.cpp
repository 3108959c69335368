/*
 * On each pointer press, finds the topmost hit and climbs from it to the element to select.
 * OnFrame calls SelectableAt, which starts from TopmostAt, and stores the result; other frames
 * leave the selection alone.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace tg {

void EventSystem::Describe(TypeBuilder<EventSystem>& t) { t.Name("EventSystem"); }

Entity* EventSystem::TopmostAt(Vec2 screenPoint) const {
  std::vector<Canvas*> canvases = GetScene().System<UiSystem>().Canvases();
  // Later canvases are drawn on top, so they are asked first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    for (GraphicRaycaster* raycaster : (*it)->GetEntity().GetComponents<GraphicRaycaster>()) {
      if (!raycaster->Enabled()) continue;
      std::vector<Entity*> hits = raycaster->RaycastAll(screenPoint);
      // The first raycaster with a hit decides; canvases below are not asked.
      if (!hits.empty()) return hits.front();
    }
  return nullptr;
}

Entity* EventSystem::SelectableAt(Vec2 screenPoint) const {
  // The nearest enabled Selectable ends the climb: if it is not interactable, the result is
  // nullptr even when an ancestor could be selected.
  for (Entity* e = TopmostAt(screenPoint); e; e = e->Parent())
    for (const Selectable* s : e->GetComponents<Selectable>())
      if (s->IsActiveAndEnabled()) return s->IsInteractable() ? e : nullptr;
  return nullptr;
}

void EventSystem::OnFrame() {
  const Input* input = GetEngine().FindService<Input>();
  if (!input) {
    if (!reportedNoInput_) GetEngine().LogWarning("EventSystem: no Input service, presses select nothing");
    reportedNoInput_ = true;
    return;
  }
  if (input->GetPointerDown()) selected_ = SelectableAt(input->PointerPosition());
}

}  // namespace tg
