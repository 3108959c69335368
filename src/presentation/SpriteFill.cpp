/*
 * Computes a scale from the sprite's local bounds and the camera's view, and writes it once at
 * start.
 */
#include "presentation/SpriteFill.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "presentation/MainCamera.h"

namespace tg {

void SpriteFill::Describe(TypeBuilder<SpriteFill>& t) {
  t.Name("SpriteFill")
      .Field("fillX", &SpriteFill::fillX)
      .Field("fillY", &SpriteFill::fillY)
      .Field("scaleMulti", &SpriteFill::scaleMulti);
}

// The visible height is twice the orthographic size; the visible width
// follows from the screen's aspect.
void SpriteFill::OnStarted() {
  Entity& e = GetEntity();
  const SpriteRenderer* sprite = e.GetComponent<SpriteRenderer>();
  // Leaves before the camera is requested, so an entity without a sprite needs none.
  if (!sprite) return;
  const Vec3 size = sprite->LocalBounds().size();
  const float visibleHeight = 2 * RequireMainCamera(*this).orthographicSize;
  const Engine& engine = GetEngine();
  const Vec3 scale = e.LocalScale();
  // Orthographic size 5 on a 1920x1080 screen shows about 17.78 units across, so a sprite 2 units
  // wide gets a scale of 8.89.
  const float sx = fillX ? visibleHeight / static_cast<float>(engine.screenHeight) *
                               static_cast<float>(engine.screenWidth) / size.x
                         : scale.x;
  const float sy = fillY ? visibleHeight / size.y : scale.y;
  // scaleMulti also multiplies an axis that is not filled, and replaces the z scale outright.
  e.SetLocalScale(Vec3(sx * scaleMulti, sy * scaleMulti, scaleMulti));
}

}  // namespace tg
