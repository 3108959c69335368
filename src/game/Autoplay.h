// Autoplay: the bot of `trackguard --autoplay`, a player that acts only
// through the input queue — presses and drags at the screen points where the
// interface and the vehicle's slots are shown — and reads the game's state
// only to decide what to do next.
//
// It plays in one of two styles: `Full` builds and upgrades everything it
// can; `Novice` plays as a newcomer does: it installs the two weapons of
// the bar that draw the least energy and nothing else, never upgrades them
// and never buys at checkpoints.
//
// Per state of the level cycle it:
//   Loaded         holds Fire1 until the level starts
//   Ready          answers the tutorial's hint first: an install at
//                  markers "1" and "2" (it keeps a free slot and the energy
//                  for each install marker ahead), a sale through the item
//                  menu's "sell_btn" at "3", a drag across the ground at
//                  "4". Then it drags an affordable inventory entry
//                  "item_<name>" onto an empty slot and (Full) raises each
//                  installed weapon by pressing its slot and letting go
//                  over "upgrade_btn"
//   Paused         at a checkpoint presses an affordable "upgrade_<name>"
//                  card that helps (a slot, energy for an empty slot,
//                  a heart), else "close_upgrades" (Novice: always that)
//   LevelComplete  prints the level's line when the result screen shows
//                  (with the reward counted), then presses "next_btn"
//   GameOver       prints the level's line, then presses "retry_btn"
// After `levels` levels played (a retried level counts again) it asks the
// app to quit with exit code 0. Without a game manager, or when a screen
// outside play offers nothing to press for 30 s, it logs why and quits with
// exit code 1 rather than wait forever. The app installs it when asked:
//
//   if (app.Options().autoplay) Autoplay::Install(app);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/GameState.h"
#include "game/AutoplayGesture.h"
#include "game/AutoplayReport.h"
#include "game/AutoplayTutorial.h"
#include "platform/core/Ref.h"

namespace tg {

class App;
class Engine;
class Input;
class Item;
class Tutorial;

enum class AutoplayStyle { Full, Novice };

class Autoplay {
 public:
  static constexpr int kDefaultLevels = 10;

  // `print` receives each level's line.
  Autoplay(Engine& engine, Input& input, int levels, std::function<void(const std::string&)> print,
           AutoplayStyle style = AutoplayStyle::Full);

  // Runs the bot after the app's input step of every frame; its events take
  // effect at the next frame, like those of a device. Lines go to stdout.
  static void Install(App& app);

  // One decision of the bot; called once per frame.
  void Frame();

  int LevelsPlayed() const { return levelsPlayed_; }

 private:
  void Enter(GameState state);
  // Logs the reason and asks the app to quit with exit code 1.
  void GiveUp(const std::string& why);
  void WhileLoaded();
  void WhileReady();
  // The current level's tutorial, looked up again only when the level changes.
  const Tutorial* LevelTutorial();
  void AtCheckpoint();
  // Reports the level once its result screen shows, then presses `button`.
  void AfterLevel(const char* button, bool won);

  // Starts the gesture the tutorial's hint asks for, if one is shown.
  bool AnswerTutorial(const TutorialView& tutorial);
  // Starts a drag from an affordable inventory entry to an empty slot;
  // unless `asked`, only when a slot and the energy for each install the
  // tutorial will ask for are left after it.
  bool InstallSomething(const TutorialView& tutorial, bool asked);
  // The catalogue entries of the inventory bar's shown entries, in bar order.
  std::vector<const Item*> OfferedItems() const;
  // The inventory entry to install next, by the style's choice.
  const Item* ItemToInstall(const TutorialView& tutorial, bool asked) const;
  // Starts a press on an installed item's slot released over "sell_btn".
  bool SellSomething();
  // Starts a drag across the ground ahead of the vehicle (free look).
  bool MoveCamera();
  // Starts a press on a weapon's slot released over "upgrade_btn".
  bool UpgradeSomething();
  // The shown upgrade card the coins buy that helps most: "Slot" while a
  // slot is hidden, "Health" while hurt, "Energy" while a shown slot is
  // empty, "Health"; none when no such card is affordable.
  std::optional<std::string> AffordableUpgradeCard() const;
  void Report(bool won);
  void Play(AutoplayGesture gesture);
  // Real seconds since the level cycle entered its current state.
  double SecondsInState() const;

  Engine& engine_;
  Input& input_;
  int levels_;
  AutoplayStyle style_;
  std::function<void(const std::string&)> print_;
  int levelsPlayed_ = 0;
  std::optional<GameState> state_;
  double stateEnteredAt_ = 0;
  // Game time (scaled, so without the checkpoint stops) when the level began.
  double levelStartedAt_ = 0;
  bool holdingFire_ = false;
  bool reported_ = false;
  // Real time before which the bot does nothing new.
  double nextActionAt_ = 0;
  AutoplayGesture gesture_;
  // Failed tries per slot this attempt, so that a slot the finger cannot
  // reach is given up instead of tried forever.
  std::vector<int> installTries_;
  std::vector<int> upgradeTries_;
  Ref<Entity> tutorialLevel_;
  Ref<Tutorial> tutorial_;
};

}  // namespace tg
