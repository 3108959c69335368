// GameManager: the game controller, reached through GameManager::instance.
//
// It holds the game state, the level number and the counters of the run,
// loads a level by cloning child `level` of the level container "Levels"
// under "Stage/LevelInstance", and runs the level cycle:
//
//   Loaded --LevelStart--> Ready --LevelComplete--> LevelComplete --NextLevel--> (reload) Loaded
//                            \---GameOver--> GameOver --Retry--> Ready (same scene, level cloned afresh)
//                                                    \--Restart--> (reload) Loaded
//
// Rewards and saved progress are its business too (GameManagerRewards.cpp):
// the coin balance, the score, the supplies, the coin-fly animation and the
// two integers kept in the key-value store, "level" and "coins". Its started
// step runs before those of the vehicle, the UI and the roster (execution
// order -100), because they read the level it loads. The developer keys F5
// (restart), F12 (screenshot), Left Shift (5x speed while held) and T (one
// second of slow motion) are read in its frame tick.
#pragma once

#include <memory>

#include "flow/GameState.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Routine.h"

namespace tg {

class AudioClip;
class AudioSource;
class KeyValueStore;
class Player;

class GameManager : public Component {
  TG_COMPONENT(GameManager)

 public:
  inline static Ref<GameManager> instance;
  // Set by the first level start of this run of the application; survives
  // scene reloads. The UI shows its start screen only while it is false.
  inline static bool sessionStarted = false;

  Vec3 gravity{0, -9.81f, 0};
  Template coinTemplate;
  Ref<AudioSource> thisAudio;
  std::shared_ptr<AudioClip> levelCompleteSound;
  std::shared_ptr<AudioClip> gameOverSound;
  GameState gameState = GameState::Loaded;
  // Index of the level template among the children of "Levels"; 0 in the
  // data means: take the stored level.
  int level = 1;
  int score = 0;
  int supplies = 0;
  int totalSupplies = 0;
  int coins = 0;
  int levelCoins = 0;
  float levelTime = 0;
  Ref<Player> player;
  Ref<Entity> levelsContainer;
  Ref<Entity> levelInstace;
  Ref<Entity> currentLevel;
  // Set by Retry: the next level-start routine is one frame shorter.
  bool skipIntro = false;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;

  // --- level cycle
  void LoadLevel();
  void LevelStart();
  void LevelComplete();
  void GameOver();
  void NextLevel();
  void Retry();
  void Restart();
  void StartTimer();
  // Slow motion at 0.3 for `duration` real seconds; -1 or less keeps it on.
  void SlowMo(float duration);
  void ResetTime();
  Ref<Entity> GetCurrentLevel() const { return currentLevel; }

  // --- rewards and saved progress
  // Adds to the balance at once (saturating at the ends of int); a position
  // away from the origin also shows coins flying from there to the HUD counter.
  void GiveCoins(int amount, Vec3 pos);
  void GiveScore(int points);
  void GiveSupplies();
  void SavePlayerData();
  void LoadPlayerData();
  void ResetPlayerData();

 private:
  Routine LevelStartRoutine();
  Routine LevelCompleteRoutine();
  Routine GameOverRoutine();
  Routine CoinAnim(int coins, Vec3 pos);
  // The second leg of a coin's flight, read when the first ends.
  static void FlyToCounter(Scene& scene, Ref<Entity> coin);
  void Timer();
  void RenameLevels();

  void ReadDeveloperKeys();
  // The level NextLevel moves to: the next template, wrapping to 1 after the last.
  int NextLevelNumber() const;
  // Writes "level" and "coins" to the store in one atomic write.
  void WriteProgress(int storedLevel);
  KeyValueStore& Store() const;
  void PlaySound(const std::shared_ptr<AudioClip>& clip);
  void KillAllTweens();
};

}  // namespace tg
