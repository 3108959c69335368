#include "ui/UIManager.h"

#include "flow/AnalyticsManager.h"
#include "flow/GameManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "vehicle/Player.h"

namespace tg {

void UIManager::Describe(TypeBuilder<UIManager>& t) {
  t.Name("UIManager").Field("coins_text", &UIManager::coins_text).Field("gameOver_screen", &UIManager::gameOver_screen)
      .Field("healthBar", &UIManager::healthBar);
}

void UIManager::OnCreated() { instance = this; }

void UIManager::OnFrame() {
  const Input* input = GetEngine().FindService<Input>();
  if (input && (input->GetButton("Fire1") || input->GetAxis("Fire2") > 0)) LevelStart();
  // A press on an inventory entry grabs its item.
  if (input && input->GetPointerDown())
    if (const EventSystem* events = GetScene().FindComponent<EventSystem>())
      if (Entity* pressed = events->CurrentSelected(); pressed && pressed->Name().find("item_") != std::string::npos)
        Player::instance->GrabItem(pressed->Name());
}

void UIManager::LevelStart() {
  if (GameManager::instance->gameState == GameState::Loaded && AnalyticsManager::instance->isReady)
    GameManager::instance->LevelStart();
}

void UIManager::Loading(bool) {}

void UIManager::OnLoadLevel() {}

void UIManager::OnLevelStart() {}

void UIManager::OnLevelComplete() {}

void UIManager::OnGameOver() { gameOver_screen->SetActive(true); }

void UIManager::UpdateUI() {}

void UIManager::UpdateHealthUI() {}

void UIManager::UpdateEnergyUI() {}

void UIManager::UpdateEnergyNeeded(float) {}

void UIManager::ToggleItemMenu(bool, Vec3) {}

void UIManager::ShowItemInfo(const Item&) {}

void UIManager::HideItemInfo() {}

void UIManager::ToggleUpgradesScreen(bool) {}

Entity* UIManager::GetObjectUnderCursor() { return nullptr; }

void UIManager::PopupText(const std::string&, Vec3, Vec3, float, float, int, const std::string&, int, float) {}

void UIManager::HideHelp() {}

void UIManager::UpdateEnemiesUI(int, int) {}

void UIManager::WorldText(const std::string&, Vec3, const std::string&) {}

}  // namespace tg
