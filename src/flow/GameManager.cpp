/*
 * Runs the level cycle: it loads a level as a clone of a template, starts it, ends it as won or
 * lost, then retries in place or reloads the scene. `gameState` guards the transitions, so a
 * second start or a completion after death is dropped. Starting, completing and losing change the
 * state at once and leave their delayed part, such as the end screens, to a routine. Progress
 * crosses a reload through the key-value store, so NextLevel saves before it calls Restart.
 */
#include "flow/GameManager.h"

#include "camera/CameraController.h"
#include "combat/EnemyManager.h"
#include "combat/EnemySpawner.h"
#include "flow/AnalyticsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

// Timer and ResetTime are scheduled by name through InvokeRepeating and Invoke, so their message
// names must match those strings.
void GameManager::Describe(TypeBuilder<GameManager>& t) {
  t.Name("GameManager")
      .ClassState("instance", &GameManager::instance)
      .ClassState("sessionStarted", &GameManager::sessionStarted)
      .Field("gravity", &GameManager::gravity)
      .Field("coinTemplate", &GameManager::coinTemplate)
      .State("thisAudio", &GameManager::thisAudio)
      .Field("levelCompleteSound", &GameManager::levelCompleteSound)
      .Field("gameOverSound", &GameManager::gameOverSound)
      .Field("gameState", &GameManager::gameState)
      .Field("level", &GameManager::level)
      .Field("score", &GameManager::score)
      .Field("supplies", &GameManager::supplies)
      .Field("totalSupplies", &GameManager::totalSupplies)
      .Field("coins", &GameManager::coins)
      .Field("levelCoins", &GameManager::levelCoins)
      .Field("levelTime", &GameManager::levelTime)
      .State("player", &GameManager::player)
      .State("levelsContainer", &GameManager::levelsContainer)
      .State("levelInstace", &GameManager::levelInstace)
      .State("currentLevel", &GameManager::currentLevel)
      .Field("skipIntro", &GameManager::skipIntro)
      .Message("Timer", &GameManager::Timer)
      .Message("ResetTime", &GameManager::ResetTime)
      // Reachable from the scene data; no code calls them.
      .Message("StartTimer", &GameManager::StartTimer)
      .Message("RenameLevels", &GameManager::RenameLevels)
      .Message("ResetPlayerData", &GameManager::ResetPlayerData)
      .Message("GiveScore", &GameManager::GiveScore);
}

void GameManager::OnCreated() {
  instance = this;
  GetEngine().time.targetFrameRate = 60;
  Physics::SetGravity(GetScene(), gravity);
}

void GameManager::OnStarted() {
  Scene& scene = GetScene();
  player = scene.FindComponent<Player>();
  levelsContainer = scene.FindByName("Levels", true);
  if (!levelsContainer) throw Fault("the scene has no level container \"Levels\"");
  levelInstace = scene.Find("Stage/LevelInstance");
  if (!levelInstace) throw Fault("the scene has no level instance node \"Stage/LevelInstance\"");
  thisAudio = GetEntity().GetComponent<AudioSource>();
  // Must precede LoadLevel: a `level` of 0 is replaced here by the stored number, while LoadLevel
  // would take 0 as out of range and fall back to 1.
  LoadPlayerData();
  LoadLevel();
}

void GameManager::OnFrame() { ReadDeveloperKeys(); }

// ---------------------------------------------------------------------------
// Level cycle

void GameManager::LoadLevel() {
  Scene& scene = GetScene();
  // The templates stay switched off as sources for cloning; only the clone is activated below.
  for (Entity* levelTemplate : levelsContainer->Children()) levelTemplate->SetActive(false);
  for (Entity* previous : levelInstace->Children()) scene.Destroy(*previous);

  // Child 0 is never loaded as a level, so with 4 children `last` is 3 and levels 1 to 3 are
  // valid.
  const int last = static_cast<int>(levelsContainer->ChildCount()) - 1;
  if (level < 1 || level > last) {
    // A save from a build that shipped more levels (or an edited store)
    // must still give a playable level.
    GetEngine().LogWarning("level " + std::to_string(level) + " has no level template (the last is " +
                           std::to_string(last) + "); loading level 1");
    level = 1;
  }
  Entity& clone = scene.Clone(levelsContainer->RequireChild(static_cast<size_t>(level)), levelInstace.Get());
  currentLevel = &clone;
  clone.SetActive(true);

  CameraController::instance->ChangePreset("Intro");
  // The previous clone is still there until the end of the frame; its
  // spawners are on their way out and are left alone.
  for (EnemySpawner* spawner : scene.FindComponents<EnemySpawner>())
    if (!spawner->GetEntity().IsDestroying()) spawner->Init();
  for (Entity* pickup : clone.Require("pickups").Children())
    if (pickup->Name().find("pickup-supplies") != std::string::npos) ++totalSupplies;
  UIManager::instance->OnLoadLevel();
}

// A call while the level already runs is ignored, which keeps the routine and the "Start" event
// from being doubled. Any other state may start, so Retry and NextLevel can call this straight
// after a finished level.
void GameManager::LevelStart() {
  if (gameState == GameState::Ready) return;
  gameState = GameState::Ready;
  sessionStarted = true;
  score = 0;
  GetEngine().time.timeScale = 1;
  StartRoutine(LevelStartRoutine(), "LevelStartRoutine");
  AnalyticsManager::instance->AnalyticsLevelEvent("Start", level);
}

Routine GameManager::LevelStartRoutine() {
  UIManager::instance->OnLevelStart();
  co_await Wait::Frame();
  // The vehicle is initialised after two frames, or after one on a retry. The flag is cleared
  // right away so that it shortens a single start.
  if (!skipIntro) co_await Wait::Frame();
  skipIntro = false;
  player->Init();
  CameraController::instance->ChangePreset("Default");
}

// The first ending wins: a completion after death is refused, just as GameOver refuses a death
// after completion.
void GameManager::LevelComplete() {
  if (gameState == GameState::LevelComplete || gameState == GameState::GameOver) return;
  gameState = GameState::LevelComplete;
  // Drops any slow motion or fast-forward left from the ride, so that the end sequence runs at
  // normal speed.
  GetEngine().time.timeScale = 1;
  StartRoutine(LevelCompleteRoutine(), "LevelCompleteRoutine");
  AnalyticsManager::instance->AnalyticsLevelEvent("Complete", level);
}

Routine GameManager::LevelCompleteRoutine() {
  player->ready = false;
  co_await Wait::Seconds(1);
  PlaySound(levelCompleteSound);
  // The origin as position pays the 100 coins without the coin flight. It comes before
  // WriteProgress so that the saved balance includes the reward.
  instance->GiveCoins(100, Vec3(0));
  // Phones end apps in the background at any time: a player who leaves on
  // the level-complete screen keeps the reward and the next level.
  WriteProgress(NextLevelNumber());
  UIManager::instance->OnLevelComplete();
}

void GameManager::GameOver() {
  if (gameState == GameState::LevelComplete) return;
  gameState = GameState::GameOver;
  player->ready = false;
  PlaySound(gameOverSound);
  CameraController::instance->ChangePreset("Death");
  StartRoutine(GameOverRoutine(), "GameOverRoutine");
  AnalyticsManager::instance->AnalyticsLevelEvent("Failed", level);
}

Routine GameManager::GameOverRoutine() {
  player->ready = false;
  co_await Wait::Seconds(1);
  UIManager::instance->OnGameOver();
}

// LevelComplete's routine has stored the next number but left `level` alone, so the step is taken
// here. LevelStart reads the new `level` for its "Start" event, and SavePlayerData stores it
// before the reload discards this component.
void GameManager::NextLevel() {
  KillAllTweens();
  level = NextLevelNumber();
  UIManager::instance->Loading(true);
  LoadLevel();
  LevelStart();
  SavePlayerData();
  Restart();
}

// With 4 children, level 2 leads to 3 and level 3 wraps to 1, skipping child 0.
int GameManager::NextLevelNumber() const {
  const int last = static_cast<int>(levelsContainer->ChildCount()) - 1;
  return level + 1 > last ? 1 : level + 1;
}

void GameManager::Retry() {
  score = 0;
  player->ready = false;
  skipIntro = true;
  KillAllTweens();
  // Ends a pending GameOverRoutine, which would otherwise open the game-over screen over the new
  // attempt. It has to come before LevelStart, whose own routine it would stop too.
  StopAllRoutines();
  LoadLevel();
  // The failed attempt's vehicle and roster must start like a fresh load of
  // the new clone; both need the clone, so they come after LoadLevel.
  player->ResetForRetry();
  EnemyManager::instance->ResetForRetry();
  LevelStart();
}

void GameManager::Restart() {
  KillAllTweens();
  GetEngine().LoadScene("Main");
}

// The first tick comes after one second and then one follows each second, so `levelTime` counts
// whole seconds.
void GameManager::StartTimer() { InvokeRepeating("Timer", 1, 1); }

void GameManager::Timer() {
  levelTime += 1;
  UIManager::instance->UpdateUI();
}

void GameManager::SlowMo(float duration) {
  GetEngine().time.timeScale = 0.3f;
  // The delay runs in scaled time: for a `duration` of 1 it is 0.3 scaled seconds, which at scale
  // 0.3 last one real second.
  if (duration > -1) Invoke("ResetTime", duration * 0.3f);
}

void GameManager::ResetTime() { GetEngine().time.timeScale = 1; }

// Gives each template the name of its child index, the same number LoadLevel uses, so child 3
// becomes "Level 3". It also points `levelsContainer` at the node found by path.
void GameManager::RenameLevels() {
  levelsContainer = GetScene().Find("Stage/Levels");
  if (!levelsContainer) throw Fault("the scene has no node \"Stage/Levels\"");
  std::vector<Entity*> levels = levelsContainer->Children();
  for (size_t i = 0; i < levels.size(); ++i) levels[i]->SetName("Level " + std::to_string(i));
}

void GameManager::ReadDeveloperKeys() {
  Engine& engine = GetEngine();
  const Input* input = engine.FindService<Input>();
  // Without an input service the keys simply do nothing.
  if (!input) return;
  if (input->GetKeyDown(Key::F5)) Restart();
  if (input->GetKeyDown(Key::F12)) engine.Service<Screen>().SaveScreenshot("Screenshot.png", 4);
  if (input->GetKeyDown(Key::LeftShift)) {
    engine.time.timeScale = 5;
    return;
  }
  // Release returns to 1 whatever the scale was before the press, so it also ends slow motion.
  if (input->GetKeyUp(Key::LeftShift)) {
    engine.time.timeScale = 1;
    return;
  }
  if (input->GetKeyDown(Key::T)) SlowMo(1);
}

// The audio source is optional; without one the sounds are skipped and the level cycle goes on.
void GameManager::PlaySound(const std::shared_ptr<AudioClip>& clip) {
  if (AudioSource* source = thisAudio.Get()) source->PlayOneShot(clip);
}

}  // namespace tg
