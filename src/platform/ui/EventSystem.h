// EventSystem: turns pointer presses into the selected UI element.
//
// One per scene, on any entity (scene.FindComponent<EventSystem>() finds
// it). Its frame tick runs before every other component's (InstallUi gives
// it the lowest execution order), so at each pointer press it has selected
// the element the press landed on before the game reads CurrentSelected()
// in its own frame tick:
//
//   if (input.GetPointerDown()) clickedObject = eventSystem->CurrentSelected();
//
// The element is found as usual for canvases: the topmost graphic under the
// pointer over all raycasters of the scene (canvases enabled later lie on
// top), then that graphic's entity or its nearest ancestor with an enabled
// Selectable. If the top hit has no selectable ancestor, or that selectable
// is not interactable, or nothing is hit, the selection becomes none. The
// selection stays until the next press (or SetSelected); it reads as none
// once the selected entity is destroyed.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tg {

class EventSystem : public Component {
  TG_COMPONENT(EventSystem)

 public:
  // Runs before the frame ticks of every other component type.
  static constexpr int kExecutionOrder = -32000;

  Entity* CurrentSelected() const { return selected_.Get(); }
  void SetSelected(Entity* e) { selected_ = e; }

  // The selectable element a press at this screen point (top-left pixels)
  // would select, or nullptr.
  Entity* SelectableAt(Vec2 screenPoint) const;
  // The topmost UI element under the point over all canvases, or nullptr.
  Entity* TopmostAt(Vec2 screenPoint) const;

  void OnFrame() override;

 private:
  Ref<Entity> selected_;
  bool reportedNoInput_ = false;
};

}  // namespace tg
