// TimedObjectDestroy: removes its entity some time after it started. After
// `timeout` seconds (spent shrinking to nothing with `animateScale`)
// `DestroyMe` releases the children if asked and destroys the entity a
// further `timeout` later, so it is gone 2 x `timeout` after starting;
// released children stay in the scene.
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class TimedObjectDestroy : public Component {
  TG_COMPONENT(TimedObjectDestroy)

 public:
  float timeout = 1;
  bool detachChildren = false;
  bool animateScale = false;

  void OnStarted() override;

 private:
  void DestroyMe();
};

}  // namespace tg
