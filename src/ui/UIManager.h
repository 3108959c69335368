// UIManager: the UI canvas controller, reached through UIManager::instance.
//
// The level flow tells it what happened (a level loaded, started, completed,
// failed; progress is loading; a counter changed) and it shows the matching
// screens. Its frame tick starts a waiting level while the start input is
// held, once the publisher has reported ready.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class Item;

class UIManager : public Component {
  TG_COMPONENT(UIManager)

 public:
  inline static Ref<UIManager> instance;

  // The HUD coin counter; coins of the coin-fly animation fly to its node.
  Ref<Entity> coins_text;
  Ref<Entity> gameOver_screen;
  // Parent of the heart icons, one per point of maximum health, in order.
  Ref<Entity> healthBar;

  void OnCreated() override;
  void OnFrame() override;

  // Starts the level when it waits in Loaded and the publisher is ready.
  void LevelStart();
  void Loading(bool state);
  void OnLoadLevel();
  void OnLevelStart();
  void OnLevelComplete();
  void OnGameOver();
  void UpdateUI();

  // --- called by the vehicle
  void UpdateHealthUI();
  void UpdateEnergyUI();
  // Fraction of the capacity the installed items plus the dragged one would draw; 0 clears it.
  void UpdateEnergyNeeded(float val);
  void ToggleItemMenu(bool status, Vec3 pos);
  void ShowItemInfo(const Item& item);
  void HideItemInfo();
  void ToggleUpgradesScreen(bool state);
  // The topmost UI entity under the pointer, or nullptr.
  Entity* GetObjectUnderCursor();
  void PopupText(const std::string& text, Vec3 pos, Vec3 rot, float duration, float pause, int anim,
                 const std::string& color, int fontSize, float delay);
  void HideHelp();

  // --- called by the roster and dying enemies
  // The HUD's killed/total enemy counter.
  void UpdateEnemiesUI(int enemiesKilled, int enemiesTotal);
  // A floating text rising from a world position; `color` in HTML notation.
  void WorldText(const std::string& text, Vec3 pos, const std::string& color);
};

}  // namespace tg
