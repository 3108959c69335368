#include "flow/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "FlowWorld.h"

namespace tg {

using flow_testing::FlowWorld;

// Reaches the social-service callbacks, which only the outside service calls.
class AnalyticsManagerTest : public ::testing::Test {
 protected:
  static void InitCallback(AnalyticsManager& a) { a.InitCallback(); }
  static void Shown(AnalyticsManager& a, bool shown) { a.OnGameShown(shown); }
  static std::vector<std::string> Events(const FlowWorld& world, const std::string& service) {
    std::vector<std::string> out;
    for (auto& e : world.Calls(service)) out.push_back(e["event"]);
    return out;
  }
};

namespace {

TEST_F(AnalyticsManagerTest, PublisherAlreadyReadyMeansReadyBeforeAnyFrameWithoutAListener) {
  FlowWorld world({.publisherDelay = 0});
  EXPECT_TRUE(AnalyticsManager::instance->isReady);
  EXPECT_EQ(Events(world, "publisher"), (std::vector<std::string>{"isReady"}));
}

TEST_F(AnalyticsManagerTest, OtherwiseItRegistersTheListenerInitialisesAndWaits) {
  FlowWorld world({.publisherDelay = 0.5f});
  AnalyticsManager& bridge = *AnalyticsManager::instance;
  EXPECT_FALSE(bridge.isReady);
  EXPECT_EQ(Events(world, "publisher"), (std::vector<std::string>{"isReady", "addReadyListener", "initialize"}));
  // The two runs sample either side of the 0.5 s delay: 24 frames reach 0.4 s, and 12 more reach
  // 0.6 s.
  world.Run(0.4f);
  EXPECT_FALSE(bridge.isReady);
  EXPECT_FALSE(world.Logged("Corvane Ready"));
  world.Run(0.2f);
  EXPECT_TRUE(bridge.isReady);
  EXPECT_TRUE(world.Logged("Corvane Ready"));
}

TEST_F(AnalyticsManagerTest, AListenerOutlivingItsSceneDoesNothing) {
  FlowWorld world({.publisherDelay = 0.5f});
  world.Frames(1);
  // The restart comes after one frame, long before the publisher reports at 0.5 s, so the
  // listeners of both scenes are registered when it does. The ready lines are counted because
  // Logged() would also pass with two.
  world.Game().Restart();
  world.Frames(2);
  ASSERT_EQ(world.scenesBuilt, 2);
  world.Run(1);
  EXPECT_TRUE(AnalyticsManager::instance->isReady) << "the new scene's bridge hears the publisher";
  size_t readyLines = 0;
  for (auto& l : world.lines) readyLines += l == "Corvane Ready";
  EXPECT_EQ(readyLines, 1u) << "the first scene's listener found its component gone";
}

// Event names match exactly and differ from the statuses sent: "Failed" is accepted and goes out
// as "Fail", while "Fail" itself sends nothing. The level comes from GameManager, not from the
// score: "Start" with score 7 on level 2 reports "level2" and leaves the score out.
TEST_F(AnalyticsManagerTest, LevelEventsCarryGameManagersLevelAndTheExactStatuses) {
  struct Case {
    std::string eventName;
    int score;
    int level;
    nlohmann::json progression;  // null: nothing sent
    std::string publisherEvent;
  };
  const Case cases[] = {
      {"Start", 7, 2, {{"status", "Start"}, {"statusCode", 1}, {"progression", "level2"}}, "levelStarted"},
      {"Complete", 4, 4,
       {{"status", "Complete"}, {"statusCode", 2}, {"progression", "level4"}, {"score", 4}}, "levelCompleted"},
      {"Failed", 3, 12, {{"status", "Fail"}, {"statusCode", 3}, {"progression", "level12"}, {"score", 3}},
       "levelFailed"},
      {"start", 1, 1, nullptr, ""},
      {"Fail", 1, 1, nullptr, ""},
      {"", 1, 1, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.eventName + "\"");
    FlowWorld world;
    world.Game().level = c.level;
    // Loading the scene has already recorded publisher calls, so the new entries are found by
    // their offset from this count: analytics first, then the publisher.
    const size_t before = world.recorder->Entries().size();
    AnalyticsManager::instance->AnalyticsLevelEvent(c.eventName, c.score);
    const auto& entries = world.recorder->Entries();
    if (c.progression.is_null()) {
      EXPECT_EQ(entries.size(), before);
      continue;
    }
    ASSERT_EQ(entries.size(), before + 2);
    nlohmann::json analytics = entries[before];
    // Only the moment is dropped. Comparing the whole remaining object also catches a surplus
    // field, such as a score on "Start".
    for (const char* moment : {"time", "frame"}) analytics.erase(moment);
    nlohmann::json expected = c.progression;
    expected["service"] = "analytics";
    expected["event"] = "progression";
    EXPECT_EQ(analytics, expected);
    EXPECT_EQ(entries[before + 1]["event"], c.publisherEvent);
    EXPECT_EQ(entries[before + 1]["level"], c.level);
  }
}

TEST_F(AnalyticsManagerTest, InitCallbackActivatesTheAppOrSaysTheSocialServiceFailed) {
  FlowWorld up;
  InitCallback(*AnalyticsManager::instance);
  EXPECT_EQ(Events(up, "social"), (std::vector<std::string>{"isInitialized", "activateApp"}));

  FlowWorld down({.socialInitialized = false});
  // The first world is still alive here, but instance now names the bridge of the world built
  // last.
  InitCallback(*AnalyticsManager::instance);
  EXPECT_TRUE(down.Logged("Failed to Initialize the social network service"));
}

TEST_F(AnalyticsManagerTest, VisibilityCallbackStopsAndResumesTime) {
  FlowWorld world;
  Shown(*AnalyticsManager::instance, false);
  EXPECT_FLOAT_EQ(world.engine.time.timeScale, 0);
  Shown(*AnalyticsManager::instance, true);
  EXPECT_FLOAT_EQ(world.engine.time.timeScale, 1);
}

TEST_F(AnalyticsManagerTest, EveryTrackingOutcomeInitialisesAnalytics) {
  FlowWorld world;
  AnalyticsManager& bridge = *AnalyticsManager::instance;
  bridge.OnTrackingNotDetermined();
  bridge.OnTrackingRestricted();
  bridge.OnTrackingDenied();
  bridge.OnTrackingAuthorized();
  // One entry for each of the four outcomes: repeated initialisation is not merged into one.
  EXPECT_EQ(Events(world, "analytics"), std::vector<std::string>(4, "initialize"));
}

}  // namespace
}  // namespace tg
