// SpriteRenderer: a sprite drawn as a quad in the entity's XY plane, its
// pivot at the entity's position, one world unit per `pixelsPerUnit` pixels,
// tinted by `color` (the colour tweens animate). Uses the built-in sprite
// material unless the data gives one.
#pragma once

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace tg {

class SpriteRenderer : public Renderer {
  TG_COMPONENT(SpriteRenderer)

 public:
  std::shared_ptr<Sprite> sprite;
  Color color{1};
  bool flipX = false;
  bool flipY = false;

  Bounds LocalBounds() const override;
  void CollectDraws(std::vector<DrawItem>& out) override;
};

}  // namespace tg
