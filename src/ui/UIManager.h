// UIManager: the one controller of the game's interface, on the UI canvas
// entity, reached through UIManager::instance.
//
// It holds every element, screen, template and effect of the interface and
// offers the operations the other subsystems call when a value they own
// changes; it never polls, except the level progress marker (ten times a
// second). Its frame tick turns presses on buttons into calls of the game
// flow: buttons are recognised by the names of their entities, read from the
// event system's selected element. Code is split by concern:
//   UIManager.cpp           fields, start-up, the fault boundary of operations
//   UIManagerHud.cpp        counters, hearts, energy bar, progress marker
//   UIManagerScreens.cpp    frame tick, buttons, screens, level-complete routine
//   UIManagerInventory.cpp  inventory bar, item menu and info, upgrades screen
//   UIManagerEffects.cpp    popup labels, world texts, flash, bounce
//
// Every public operation is its own fault boundary: a missing element ends
// that operation with one log line, and the caller (the level flow, the
// vehicle, the roster) carries on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "vehicle/Item.h"

namespace tg {

class AudioClip;
class AudioSource;
class Canvas;
class Image;
class Label;
class Player;
class RectTransform;
class Sprite;

class UIManager : public Component {
  TG_COMPONENT(UIManager)

 public:
  inline static Ref<UIManager> instance;

  // Texts of the pickups' popups; the energy pickup adds 10, and says so.
  static constexpr const char* kCoinPickupText = "+10<sprite name=coin>";
  static constexpr const char* kEnergyPickupText = "<color=#00F4FF>+10<sprite name=energy></color>";

  // When true, WorldText shows nothing (PopupText ignores it).
  bool disableFloatingTexts = false;
  Template ui_popup_text3D;
  // The HUD coin counter's node (a rich-text label with a child "icon");
  // coins of the coin-fly animation fly to it.
  Ref<Entity> coins_text;
  Ref<Label> score_text;
  Ref<Label> enemies_text;
  Template ui_popup_text;
  Ref<Label> timer_text;
  // Its child "icon" pops when the count changes.
  Ref<Label> supplies_text;
  Template coinsFX;
  Template hitFX;
  Template upgradeFX;
  Template ui_inv_item;
  // Menu of an installed item, with the buttons "upgrade_btn" and "sell_btn".
  Ref<Entity> item_menu;
  // Shows the dragged item: children "icon" (image) and "text" (label).
  Ref<Entity> item_info;
  Template ui_upgrade;
  Template ui_health;
  Ref<Entity> start_screen;
  Ref<Entity> levelComplete_screen;
  Ref<Entity> gameOver_screen;
  Ref<Entity> endGame_screen;
  Ref<Entity> help_screen;
  Ref<Entity> loading_screen;
  // Parent of the inventory entries, and of nothing else.
  Ref<Entity> inventory_screen;
  // With the child "container" that holds the upgrade cards.
  Ref<Entity> upgrades_screen;
  // Top bar; its child "level_text" (plain text) shows the stage.
  Ref<Entity> header;
  Ref<RectTransform> footer;
  // Parent of the heart icons, one per point of maximum health, in order.
  Ref<Entity> healthBar;
  // Slides along its parent rectangle, the progress track.
  Ref<RectTransform> levelProgress;
  Ref<Image> overlay;
  // Its parent holds "bars" (image), "text" (label) and "icon".
  Ref<Image> energyBar;
  Ref<Image> energyNeededBar;
  // [0] while the dragged item fits, [1] while it does not.
  std::vector<Color> energyColors{Color(0), Color(0)};
  // [0] empty heart, [1] full heart.
  std::vector<std::shared_ptr<Sprite>> heartIcons{nullptr, nullptr};
  Ref<AudioSource> thisAudio;
  std::shared_ptr<AudioClip> errorSound;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;

  // --- HUD (called by the level flow, the vehicle and the roster)
  void UpdateUI();
  void UpdateHealthUI();
  void UpdateEnergyUI();
  // Fraction of the capacity the installed items plus the dragged one would draw; 0 clears it.
  void UpdateEnergyNeeded(float val);
  // The repeating 0.1 s refresh of the progress marker.
  void UpdateLevelProgress();
  // The HUD's killed/total enemy counter.
  void UpdateEnemiesUI(int enemiesKilled, int enemiesTotal);

  // --- screens and navigation
  // Starts the level when it waits in Loaded and the publisher is ready.
  void LevelStart();
  // true: the loading cover at full opacity; false: it fades out over 1 s.
  void Loading(bool state);
  void OnLoadLevel();
  void OnLevelStart();
  void OnLevelComplete();
  void OnGameOver();
  void OnEndGame();
  void HideHelp();
  void LoadScene(const std::string& s);
  // The topmost UI entity under the pointer, or nullptr.
  Entity* GetObjectUnderCursor();

  // --- inventory, item menu, upgrades
  void SetupItemsUI();
  void ToggleItemMenu(bool status, Vec3 pos);
  void ShowItemInfo(const Item& item);
  void HideItemInfo();
  void ToggleUpgradesScreen(bool state);

  // --- floating texts and screen effects
  // A label on the canvas at a world position (zero: the centre of the UI);
  // anim 0 grows, 1 fades in rising 25, 2 fades in sliding 100 to the right.
  void PopupText(const std::string& text, Vec3 pos, Vec3 rot, float duration, float pause, int anim,
                 const std::string& color, int fontSize, float delay);
  // A floating text rising from a world position; `color` in HTML notation.
  void WorldText(const std::string& text, Vec3 pos, const std::string& color);
  void FlashOverlay(Color color, float duration, int loops);
  void BounceUIElement(Entity& target);

 private:
  // Runs one operation inside its own fault boundary.
  template <class F>
  void Guarded(const char* operation, F&& body);

  void Init();
  // The parent of an element the data must place below another one.
  static Entity& ParentOf(const Entity& e);
  void NextLevel();
  void OnUpgradeClicked(Entity& go);
  // The first row of the press (or release) table that matches the name acts.
  void HandlePress(Entity& pressed);
  void HandleRelease(Entity& pressed);
  void ToggleDebugHud();
  Routine LevelCompleteRoutine();
  // A bought card turns and flies off, bursts, then shrinks away.
  void PlayPurchase(Entity& card);

  Ref<Entity> clickedObject;
  Ref<Player> player;
  Ref<Canvas> canvas;
  std::vector<Item> availableItems;
};

template <class F>
void UIManager::Guarded(const char* operation, F&& body) {
  GetScene().Dispatch(*this, operation, std::forward<F>(body));
}

}  // namespace tg
