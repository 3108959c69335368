// Graphic: the base of everything a canvas draws (images, labels, texts).
//
// A graphic fills its entity's RectTransform (one is added if missing) in
// `color`; `raycastTarget` says whether it catches presses, so that the
// raycaster lists it and the event system can select the element it
// belongs to. Colour tweens act on `color` (see UiTween).
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class RectTransform;
class UiPainter;

class Graphic : public Component {
  TG_COMPONENT(Graphic)

 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  RectTransform& Rect() const;

  // Draws the graphic into its rectangle; `painter` is set up for this element.
  virtual void Paint(UiPainter& painter) const = 0;

  void OnCreated() override { Rect(); }
};

}  // namespace tg
