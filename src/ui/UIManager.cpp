/*
 * Registers the interface's fields and messages and brings the interface to its first state.
 * OnCreated publishes the instance; OnStarted then looks up the canvas, the audio source and the
 * vehicle, and hands over to Init. Init picks the screens by the game state, raises the loading
 * cover, fills the inventory bar and starts the progress refresh. GameManager::instance must be
 * set before OnStarted runs. The cover stays up until OnLoadLevel fades it out.
 */
#include "ui/UIManager.h"

#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/Player.h"

namespace tg {

void UIManager::Describe(TypeBuilder<UIManager>& t) {
  t.Name("UIManager")
      .ClassState("instance", &UIManager::instance)
      .Field("disableFloatingTexts", &UIManager::disableFloatingTexts)
      .Field("ui_popup_text3D", &UIManager::ui_popup_text3D)
      .Field("coins_text", &UIManager::coins_text)
      .Field("score_text", &UIManager::score_text)
      .Field("enemies_text", &UIManager::enemies_text)
      .Field("ui_popup_text", &UIManager::ui_popup_text)
      .Field("timer_text", &UIManager::timer_text)
      .Field("supplies_text", &UIManager::supplies_text)
      .Field("coinsFX", &UIManager::coinsFX)
      .Field("hitFX", &UIManager::hitFX)
      .Field("upgradeFX", &UIManager::upgradeFX)
      .Field("ui_inv_item", &UIManager::ui_inv_item)
      .Field("item_menu", &UIManager::item_menu)
      .Field("item_info", &UIManager::item_info)
      .Field("ui_upgrade", &UIManager::ui_upgrade)
      .Field("ui_health", &UIManager::ui_health)
      .Field("start_screen", &UIManager::start_screen)
      .Field("levelComplete_screen", &UIManager::levelComplete_screen)
      .Field("gameOver_screen", &UIManager::gameOver_screen)
      .Field("endGame_screen", &UIManager::endGame_screen)
      .Field("help_screen", &UIManager::help_screen)
      .Field("loading_screen", &UIManager::loading_screen)
      .Field("inventory_screen", &UIManager::inventory_screen)
      .Field("upgrades_screen", &UIManager::upgrades_screen)
      .Field("header", &UIManager::header)
      .Field("footer", &UIManager::footer)
      .Field("healthBar", &UIManager::healthBar)
      .Field("levelProgress", &UIManager::levelProgress)
      .Field("overlay", &UIManager::overlay)
      .Field("energyBar", &UIManager::energyBar)
      .Field("energyNeededBar", &UIManager::energyNeededBar)
      .Field("energyColors", &UIManager::energyColors)
      .Field("heartIcons", &UIManager::heartIcons)
      .State("thisAudio", &UIManager::thisAudio)
      .Field("errorSound", &UIManager::errorSound)
      .State("clickedObject", &UIManager::clickedObject)
      .State("player", &UIManager::player)
      .State("canvas", &UIManager::canvas)
      .State("availableItems", &UIManager::availableItems)
      .Message("UpdateLevelProgress", &UIManager::UpdateLevelProgress)
      // Reachable from the scene data; no code calls them.
      .Message("OnEndGame", &UIManager::OnEndGame)
      .Message("LoadScene", &UIManager::LoadScene);
}

// Replaces whatever was there, so with several UIManagers the last one created is the one other
// code reaches.
void UIManager::OnCreated() { instance = this; }

void UIManager::OnStarted() {
  canvas = GetEntity().GetComponent<Canvas>();
  thisAudio = GetEntity().GetComponent<AudioSource>();
  // Set before Init, which schedules UpdateLevelProgress, a reader of this reference.
  player = GameManager::instance->player;
  Init();
}

void UIManager::Init() {
  // Ready leaves the help screen as it was; the other states leave the level-complete and
  // game-over screens as they were.
  if (GameManager::instance->gameState == GameState::Ready) {
    start_screen->SetActive(false);
    levelComplete_screen->SetActive(false);
    gameOver_screen->SetActive(false);
  } else {
    // The start screen greets only the first level of this run of the game.
    if (!GameManager::sessionStarted) start_screen->SetActive(true);
    help_screen->SetActive(true);
  }
  footer->GetEntity().SetActive(false);
  Loading(true);
  // Appends to availableItems and to the bar without clearing either, so Init may run only once
  // per UIManager.
  SetupItemsUI();
  // The string has to match the message name given in Describe.
  InvokeRepeating("UpdateLevelProgress", 0.1f, 0.1f);
}

Entity& UIManager::ParentOf(const Entity& e) {
  // Throwing instead of returning null lets callers use the result directly; the Fault ends the
  // guarded operation that asked for the parent.
  if (Entity* parent = e.Parent()) return *parent;
  throw Fault("\"" + e.Path() + "\" has no parent");
}

}  // namespace tg
