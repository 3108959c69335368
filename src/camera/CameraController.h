// CameraController: the camera rig, reached through CameraController::instance.
//
// It follows `followTarget` and turns toward `lookTarget`, each with its own
// speed; named presets switch its offsets in one call. The level flow asks
// for "Intro", "Default" and "Death"; the finish line points both targets at
// its camera anchor.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class CameraController : public Component {
  TG_COMPONENT(CameraController)

 public:
  inline static Ref<CameraController> instance;

  Ref<Entity> followTarget;
  float followSpeed = 12;
  Ref<Entity> lookTarget;
  float lookSpeed = 3;

  void OnCreated() override;

  // Applies the first preset with exactly that name; nothing if none.
  void ChangePreset(const std::string& presetName);
  // Applies the preset at `index`; -1 cycles to the next enabled preset.
  void ChangePreset(int index);
};

}  // namespace tg
