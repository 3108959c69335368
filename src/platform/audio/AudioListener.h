// AudioListener: where the player hears the world from.
//
// Put on the main camera entity in the scene data. Every late frame (after
// the camera has moved) it hands its entity's world position and rotation to
// the audio device, so spatial sounds pan and fade relative to the view.
// Without one, the listener stays at the origin facing +Z.
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class AudioListener : public Component {
  TG_COMPONENT(AudioListener)

 public:
  void OnEnabled() override { Follow(); }
  void OnLateFrame() override { Follow(); }

 private:
  void Follow();
};

}  // namespace tg
