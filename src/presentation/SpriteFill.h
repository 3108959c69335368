// SpriteFill: scales a sprite once, when started, so that it spans the main
// camera's orthographic view across (`fillX`) and/or down (`fillY`); later
// changes of screen or camera size are not followed.
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class SpriteFill : public Component {
  TG_COMPONENT(SpriteFill)

 public:
  bool fillX = false;
  bool fillY = false;
  float scaleMulti = 1;

  void OnStarted() override;
};

}  // namespace tg
