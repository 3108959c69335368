// AnimateTexture: scrolls a texture offset (or drives two float properties)
// of one material of the entity's renderer as a function of game time, only
// while the renderer is in view. It animates the renderer's own copy of the
// material, so other renderers sharing it stay still. With
// `destroyOffScreen` the entity goes once it leaves the view after having
// been seen.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace tg {

class AnimateTexture : public Component {
  TG_COMPONENT(AnimateTexture)

 public:
  std::string targetTexture = "_MainTex";
  int materialIndex = 0;
  std::string targetX;
  std::string targetY = "";
  Vec2 offsetSpeed{1, 1};
  Vec2 tiling{0, 0};
  bool destroyOffScreen = false;
  bool isActive = false;
  Vec2 initValue{0, 0};

  void OnStarted() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  void OnFrame() override;

 private:
  std::shared_ptr<Material> mat;
};

}  // namespace tg
