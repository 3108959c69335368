// AnimateColor: a colour pulse on a decoration. When started it tweens the
// colour of the entity's sprite renderer, UI image and plain text (each one
// present) toward `targetColor`, looping in yoyo mode. With the fresh values
// the colour jumps to white and fades back to its own colour, endlessly.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace tg {

class AnimateColor : public Component {
  TG_COMPONENT(AnimateColor)

 public:
  float duration = 1;
  Color targetColor{1, 1, 1, 1};
  Ease ease = Ease::Unset;
  int loops = -1;
  bool from = true;

  void OnStarted() override;
};

}  // namespace tg
