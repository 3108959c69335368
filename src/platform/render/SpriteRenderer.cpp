/*
 * Turns a sprite into one draw of the shared quad, with the size, place and flips in the model
 * matrix and the picture in the texture and uvRect. Without a sprite or texture nothing is added.
 */
#include "platform/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/BuiltinAssets.h"
#include "platform/scene/Entity.h"

namespace tg {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Name("SpriteRenderer")
      .Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

Bounds SpriteRenderer::LocalBounds() const { return sprite ? sprite->LocalBounds() : Bounds{}; }

void SpriteRenderer::CollectDraws(std::vector<DrawItem>& out) {
  if (!sprite || !sprite->texture) return;
  const Bounds b = sprite->LocalBounds();
  const Vec3 size = b.size();
  // The quad is moved to the box's centre before scaling, so a flip mirrors the picture within the
  // same box, even when the pivot is off centre.
  Mat4 model = glm::translate(GetEntity().LocalToWorld(), b.center);
  // The box has no depth, so z is scaled by 1; its size of 0 would flatten the matrix.
  model = glm::scale(model, Vec3(flipX ? -size.x : size.x, flipY ? -size.y : size.y, 1));
  DrawItem d;
  // The item holds plain pointers and keeps none of these resources alive.
  d.mesh = BuiltinAssets::Quad().get();
  d.material = sharedMaterial() ? sharedMaterial().get() : BuiltinAssets::SpriteMaterial().get();
  d.model = model;
  d.tint = color;
  d.texture = sprite->texture.get();
  d.uvRect = sprite->UvRect();
  out.push_back(d);
}

}  // namespace tg
