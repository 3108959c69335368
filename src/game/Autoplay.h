// Autoplay: the bot of `trackguard --autoplay`, a player that acts only
// through the input queue — presses and drags at the screen points where the
// interface and the vehicle's slots are shown — and reads the game's state
// only to decide what to do next.
//
// Per state of the level cycle it:
//   Loaded         holds Fire1 until the level starts
//   Ready          drags an affordable inventory entry "item_<name>" onto
//                  every empty slot, then raises each installed weapon by
//                  pressing its slot and letting go over "upgrade_btn"
//   Paused         at a checkpoint presses an affordable "upgrade_<name>"
//                  card that helps (a slot, energy for an empty slot,
//                  a heart), else "close_upgrades"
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

namespace tg {

class App;
class Engine;
class Input;

class Autoplay {
 public:
  static constexpr int kDefaultLevels = 4;

  // `print` receives each level's line.
  Autoplay(Engine& engine, Input& input, int levels, std::function<void(const std::string&)> print);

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
  void AtCheckpoint();
  // Reports the level once its result screen shows, then presses `button`.
  void AfterLevel(const char* button, bool won);

  // Starts a drag from an affordable inventory entry to an empty slot.
  bool InstallSomething();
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
};

}  // namespace tg
