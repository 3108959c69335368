#include "flow/LevelManager.h"

#include "platform/render/Camera.h"

namespace tg {

void LevelManager::Describe(TypeBuilder<LevelManager>& t) {
  t.Name("LevelManager")
      .ClassState("instance", &LevelManager::instance)
      .Field("set", &LevelManager::set)
      .Field("skyColor", &LevelManager::skyColor)
      .Field("playerSlots", &LevelManager::playerSlots)
      .Field("availableItems", &LevelManager::availableItems);
}

// A new clone takes the slot at once, although the previous clone is
// destroyed only at the end of that frame.
void LevelManager::OnCreated() { instance = this; }

void LevelManager::OnStarted() {
  if (Entity* node = set.Get()) node->SetActive(true);
  if (glm::length(skyColor) < 1e-5f) return;
  if (Camera* camera = Camera::Main(GetScene())) camera->backgroundColor = skyColor;
}

}  // namespace tg
