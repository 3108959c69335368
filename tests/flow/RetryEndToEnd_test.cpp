// Retry after a game over, end to end: the app loop on tests/fixtures/flow
// with the real vehicle. The vehicle dies on its track, the game-over screen
// comes, Retry clones the level afresh, and the retried level must play like
// a fresh load: the vehicle whole, alive, riding the new clone's track, able
// to reach the finish line or to die again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "flow/GameManager.h"
#include "game/GameTypes.h"
#include "platform/app/App.h"
#include "platform/data/EventRecord.h"
#include "platform/spline/SplineFollower.h"
#include "support/ScratchDir.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

// Runs the test's steps in the frame tick: each waits for its condition,
// then acts once.
class Scenario : public Component {
  TG_COMPONENT(Scenario)

 public:
  struct Step {
    std::function<bool()> when;
    std::function<void()> act;
  };
  std::vector<Step> steps;
  size_t next = 0;

  void OnFrame() override {
    if (next < steps.size() && steps[next].when()) steps[next++].act();
  }
};
void Scenario::Describe(TypeBuilder<Scenario>& t) { t.Name("Scenario"); }

namespace {

GameManager& Game() { return *GameManager::instance; }
Player& Vehicle() { return *Player::instance; }

class RetryEndToEnd : public ::testing::Test {
 protected:
  // Plays the fixture: the level starts, the vehicle dies a second after
  // its start, Retry follows the game-over screen, then `after` runs.
  void Play(int frames, std::vector<Scenario::Step> after) {
    AppOptions options;
    options.headless = true;
    options.frames = frames;
    options.dataDir = TG_SOURCE_DIR "/tests/fixtures/flow";
    options.saveDir = dir.path();
    options.inputFile = TG_SOURCE_DIR "/tests/fixtures/flow/start.txt";
    App app(options);
    RegisterGameTypes(app.GetEngine().types);
    app.onSceneLoaded = [&](Scene& scene, int) {
      Scenario& scenario = scene.CreateEntity("scenario").AddComponent<Scenario>();
      scenario.steps = {
          {[] { return Vehicle().ready; }, [&] { startFrame = Now(app); }},
          {[&] { return Now(app) >= startFrame + 60; },
           [&] {
             Vehicle().Damage(999);
             failedClone = Game().GetCurrentLevel().Get();
             scattered = Vehicle().GetEntity().FindChild("body") == nullptr;
           }},
          {[] { return UIManager::instance->gameOver_screen->ActiveSelf(); },
           [&] {
             Game().Retry();
             retryFrame = Now(app);
           }},
          // Routines resume after the frame ticks: the frame after Retry's
          // arms the vehicle, so it shows in the tick of the one after.
          {[] { return true; }, [&] { armedTooEarly = Vehicle().ready; }},
          {[] { return true; }, [&] { CheckRetriedVehicle(app); }},
      };
      scenario.steps.insert(scenario.steps.end(), after.begin(), after.end());
    };
    ASSERT_EQ(app.Run(), 0);
    for (const Json& e : app.GetEvents().Events())
      if (e["event"] == "progression") statuses.push_back(e["status"]);
    finalState = Game().gameState;
    finalCoins = Game().coins;
  }

  static int64_t Now(App& app) { return app.GetEngine().time.frameCount; }

  // Once the retried level has started: what a fresh load and start would give.
  void CheckRetriedVehicle(App& app) {
    Player& vehicle = Vehicle();
    EXPECT_EQ(Now(app), retryFrame + 2);
    EXPECT_FALSE(armedTooEarly);
    EXPECT_TRUE(scattered) << "death detaches the vehicle's nodes";
    EXPECT_EQ(Game().gameState, GameState::Ready);
    EXPECT_TRUE(vehicle.ready) << "the one-frame start armed it";
    EXPECT_FALSE(vehicle.dead);
    EXPECT_EQ(vehicle.currentHealth, vehicle.health);
    EXPECT_FLOAT_EQ(vehicle.energyUsed, 0);
    Entity& self = vehicle.GetEntity();
    for (const char* node : {"body", "slots", "weapons", "indicator"}) EXPECT_NE(self.FindChild(node), nullptr) << node;
    Entity* clone = Game().GetCurrentLevel().Get();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, failedClone);
    Spline* track = self.GetComponent<SplineFollower>()->spline.Get();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->GetEntity().IsChildOf(*clone)) << "bound to the new clone's track";
    EXPECT_LT(self.Position().z, 1.0f) << "back at the start of the track";
    retriedChecked = true;
  }

  testing_support::ScratchDir dir;
  int64_t startFrame = -1;
  int64_t retryFrame = -1;
  Entity* failedClone = nullptr;
  bool scattered = false;
  bool armedTooEarly = true;
  bool retriedChecked = false;
  GameState finalState = GameState::Loaded;
  int finalCoins = -1;
  std::vector<std::string> statuses;
};

TEST_F(RetryEndToEnd, TheRetriedLevelIsPlayedToTheFinishLine) {
  Play(480, {});
  EXPECT_TRUE(retriedChecked);
  EXPECT_EQ(statuses, (std::vector<std::string>{"Start", "Fail", "Start", "Complete"}));
  EXPECT_EQ(finalState, GameState::LevelComplete);
  EXPECT_EQ(finalCoins, 100);
}

TEST_F(RetryEndToEnd, ASecondDeathEndsInGameOverAgain) {
  bool diedAgain = false;
  Play(300, {{[&] { return Vehicle().GetEntity().Position().z > 2; },
              [&] {
                Vehicle().Damage(999);
                diedAgain = Vehicle().dead;
              }}});
  EXPECT_TRUE(retriedChecked);
  EXPECT_TRUE(diedAgain);
  EXPECT_EQ(statuses, (std::vector<std::string>{"Start", "Fail", "Start", "Fail"}));
  EXPECT_EQ(finalState, GameState::GameOver);
}

}  // namespace
}  // namespace tg
