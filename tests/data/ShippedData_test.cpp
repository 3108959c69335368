// Every scene and template shipped in data/ loads without a single error line
// of the data loader: a typo in a field, a path or a resource name fails here
// instead of stopping the game at start. And every game component type is
// used by some shipped scene or template, so none lies unused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/audio/InstallAudio.h"
#include "platform/data/DataLoader.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/render/InstallRender.h"
#include "platform/services/ServiceStandIns.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/spline/InstallSplines.h"
#include "platform/ui/InstallUi.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(TG_SOURCE_DIR) / "data";

// The names the data uses for the JSON files below `folder`: the relative
// path without ".json" ("FX/Hit").
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    fs::path relative = fs::relative(entry.path(), folder);
    relative.replace_extension();
    names.push_back(relative.generic_string());
  }
  return names;
}

class ShippedData : public testing::Test {
 protected:
  void SetUp() override {
    engine.SetLogSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
    RegisterGameTypes(engine.types);
    InstallRender(engine, {.headless = true, .width = engine.screenWidth, .height = engine.screenHeight});
    InstallUi(engine);
    InstallAudio(engine, AudioOutput::Headless);
    InstallPhysics(engine);
    InstallSplines(engine);
    // No save directory: the analytics stand-in writes nothing.
    InstallServiceStandIns(engine, log, {.saveDirectory = {}, .publisherDelay = 0});
    ASSERT_TRUE(InstallDataLoader(engine, kData)) << testing::PrintToString(errors);
  }

  DataLoader& Loader() { return engine.Service<DataLoader>(); }

  Log log;
  Engine engine;
  std::vector<std::string> errors;
};

TEST_F(ShippedData, EveryTemplateLoads) {
  const std::vector<std::string> names = NamesIn(kData / "templates");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    try {
      Loader().Templates().Get(name);
    } catch (const std::exception& e) {
      ADD_FAILURE() << name << ": " << e.what();
    }
  }
  EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

TEST_F(ShippedData, EverySceneLoads) {
  const std::vector<std::string> names = NamesIn(kData / "scenes");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_NE(Loader().LoadScene(name), nullptr) << name;
  EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

TEST_F(ShippedData, MainHoldsTheLevelsAndTheRig) {
  std::unique_ptr<Scene> main = Loader().LoadScene("Main");
  ASSERT_NE(main, nullptr) << testing::PrintToString(errors);
  const Entity* levels = main->Find("Stage/Levels");
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->ChildCount(), 11u);
  for (const char* path : {"Stage/LevelInstance", "Camera Rig/Main Camera", "Player/slots", "Player/weapons",
                           "Player/body", "Canvas", "GameManager", "Enemies", "EventSystem"})
    EXPECT_NE(main->Find(path), nullptr) << path;
  EXPECT_EQ(main->Find("Player/slots")->ChildCount(), 6u);
}

// The "type" of every component of every entity in `entity`'s tree.
void CollectComponentTypes(const nlohmann::json& entity, std::set<std::string>& types) {
  if (!entity.is_object()) return;
  for (const nlohmann::json& c : entity.value("components", nlohmann::json::array()))
    if (c.is_object() && c.contains("type") && c["type"].is_string()) types.insert(c["type"].get<std::string>());
  for (const nlohmann::json& child : entity.value("children", nlohmann::json::array())) CollectComponentTypes(child, types);
}

TEST(ShippedDataUse, EveryGameComponentTypeIsUsedBySomeSceneOrTemplate) {
  std::set<std::string> used;
  for (const char* folder : {"scenes", "templates"}) {
    for (const std::string& name : NamesIn(kData / folder)) {
      std::ifstream in(kData / folder / (name + ".json"));
      const nlohmann::json file = nlohmann::json::parse(in, nullptr, true, true);
      if (file.contains("entities")) {
        for (const nlohmann::json& e : file["entities"]) CollectComponentTypes(e, used);
      } else {
        CollectComponentTypes(file, used);
      }
    }
  }
  TypeRegistry game;
  RegisterGameTypes(game);
  std::vector<std::string> unused;
  for (const auto& [name, type] : game.All())
    if (!used.count(name)) unused.push_back(name);
  std::sort(unused.begin(), unused.end());
  EXPECT_TRUE(unused.empty()) << "game component types no shipped scene or template uses: "
                              << testing::PrintToString(unused);
}

}  // namespace
}  // namespace tg
