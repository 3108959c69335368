/*
 * OnStarted picks one material, the visibility hooks switch `isActive`, and OnFrame writes values
 * computed from the engine's time into that material. Nothing is animated before the material is
 * set. A named texture takes precedence over the two float properties, which are driven only when
 * `targetTexture` is empty.
 */
#include "presentation/AnimateTexture.h"

#include "platform/core/Fault.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tg {

void AnimateTexture::Describe(TypeBuilder<AnimateTexture>& t) {
  t.Name("AnimateTexture")
      .Field("targetTexture", &AnimateTexture::targetTexture)
      .Field("materialIndex", &AnimateTexture::materialIndex)
      .Field("targetX", &AnimateTexture::targetX)
      .Field("targetY", &AnimateTexture::targetY)
      .Field("offsetSpeed", &AnimateTexture::offsetSpeed)
      .Field("tiling", &AnimateTexture::tiling)
      .Field("destroyOffScreen", &AnimateTexture::destroyOffScreen)
      .Field("isActive", &AnimateTexture::isActive)
      .Field("initValue", &AnimateTexture::initValue)
      .State("mat", &AnimateTexture::mat);
}

void AnimateTexture::OnStarted() {
  auto& materials = GetEntity().RequireComponent<Renderer>().materials();
  // With two materials, indices 0 and 1 pass and 2 throws before the list is indexed.
  if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size()))
    throw Fault("the renderer has no material " + std::to_string(materialIndex));
  mat = materials[materialIndex];
  // A tiling of (0, 0), the default, keeps the scale the material already has.
  if (glm::dot(tiling, tiling) >= 1e-10f) mat->SetTextureScale(targetTexture, tiling);
}

void AnimateTexture::OnBecameVisible() { isActive = true; }

void AnimateTexture::OnBecameInvisible() {
  // The flag has to be read before it is cleared below, or nothing would be destroyed here.
  if (isActive && destroyOffScreen) GetScene().Destroy(GetEntity());
  isActive = false;
}

// A function of absolute time rather than an accumulation, so the texture is
// where it would have been after any number of frames out of view.
void AnimateTexture::OnFrame() {
  if (!isActive || !mat) return;
  const float t = static_cast<float>(GetEngine().time.time);
  if (!targetTexture.empty()) {
    // With a speed of 0.5 and an `initValue` of 0.25, the offset at 2 seconds is 1.25.
    mat->SetTextureOffset(targetTexture, initValue + offsetSpeed * t);
    return;
  }
  // Each property is optional, and `initValue` is not added to either.
  if (!targetX.empty()) mat->SetFloat(targetX, offsetSpeed.x * t);
  if (!targetY.empty()) mat->SetFloat(targetY, offsetSpeed.y * t);
}

}  // namespace tg
