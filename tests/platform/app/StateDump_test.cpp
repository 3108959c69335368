/*
 * Builds a small entity tree in an engine of its own, runs frames by hand and compares the JSON
 * that StateDump makes with literal values. The fixture registers the log, store, input and event
 * services that fill sections of the dump, and Gauge supplies a plain value, a reference, a
 * counter and a class-level value. The last tests write a dump to disk and work out the file name
 * for a given frame.
 */
#include "platform/app/StateDump.h"

#include <gmock/gmock.h>

#include "platform/data/EventRecord.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "support/ScratchDir.h"

namespace tg {
namespace {

// Counts its frames in ticks, which shows in the dump whether the component ran. calibrations is
// static, so a value set by one test stays for later tests in the same process.
class Gauge : public Component {
  TG_COMPONENT(Gauge)
 public:
  inline static int calibrations = 0;
  float level = 0.19f;
  Ref<Entity> needle;
  int ticks = 0;
  void OnFrame() override { ++ticks; }
};
// The strings are the JSON keys the tests look up. Members given to Field and State end up in the
// component's own object, the one given to ClassState under "classes".
void Gauge::Describe(TypeBuilder<Gauge>& t) {
  t.Name("Gauge")
      .ClassState("calibrations", &Gauge::calibrations)
      .Field("level", &Gauge::level)
      .Field("needle", &Gauge::needle)
      .State("ticks", &Gauge::ticks);
}

class StateDumpTest : public ::testing::Test {
 protected:
  StateDumpTest() {
    log->SetEchoToStderr(false);
    engine.SetLogSink([l = log](LogLevel level, const std::string& line) { l->Write(level, line); });
    engine.SetService(log);
    engine.SetService(store);
    engine.SetService(input);
    engine.SetService(events);
    Scene& scene = engine.SetScene(std::make_unique<Scene>(engine, "Dial"));
    Entity& stage = scene.CreateEntity("Stage");
    stage.SetLocalPosition({1, 2, 3});
    stage.SetTag("Finish");
    stage.SetLayer(14);
    Gauge& gauge = stage.AddComponent<Gauge>();
    // Position is dumped in world space: the stage at (1, 2, 3) and this local (0, 1, 0) give (1,
    // 3, 3).
    Entity& needle = scene.CreateEntity("needle", &stage);
    needle.SetLocalPosition({0, 1, 0});
    needle.SetLocalScale({1, 0.5f, 2});
    gauge.needle = &needle;
    Entity& off = scene.CreateEntity("off", &stage);
    Gauge& spare = scene.CreateEntity("deep", &off).AddComponent<Gauge>();
    // With the parent off, deep's Gauge does not run and its ticks stay 0, while deep's own active
    // flag stays true.
    off.SetActive(false);
    scene.CreateEntity("Twin");
    scene.CreateEntity("Twin").CreateChild("lamp");
    spare.needle = scene.Find("Twin#2");
    engine.types.Add<Gauge>();
  }

  // Members are destroyed from the bottom up, so the folder outlasts the store that was given its
  // path. log stands before store and input because both take a reference to it.
  testing_support::ScratchDir dir;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<KeyValueStore> store = std::make_shared<KeyValueStore>(dir.path(), *log);
  std::shared_ptr<Input> input = std::make_shared<Input>(*log);
  std::shared_ptr<EventRecord> events = std::make_shared<EventRecord>();
  Engine engine;
};

TEST_F(StateDumpTest, HoldsTimeSceneStoreLogEventsAndInput) {
  store->SetInt("coins", 120);
  // Three frames of 0.1 s at half speed make 0.15 s of scaled time and 0.3 s unscaled.
  engine.time.timeScale = 0.5f;
  input->QueueKey(Key::T, true);
  input->QueuePointerDown({10, 20});
  // BeginFrame takes up the queued events. Nothing releases the key or the pointer, so both are
  // still held after the third frame, and the held pointer also counts as Fire1.
  engine.beforeFrame.push_back([this] { input->BeginFrame(); });
  for (int i = 0; i < 3; ++i) engine.Frame(0.1f);
  engine.LogInfo("Corvane Ready");
  events->Append({{"service", "publisher"}, {"event", "levelStarted"}, {"level", 2}});

  Json d = StateDump(engine).Build();
  EXPECT_EQ(d["frame"], 3);
  EXPECT_FLOAT_EQ(d["time"].get<float>(), 0.15f);
  EXPECT_FLOAT_EQ(d["unscaledTime"].get<float>(), 0.3f);
  EXPECT_FLOAT_EQ(d["timeSinceLevelLoad"].get<float>(), 0.15f);
  EXPECT_EQ(d["timeScale"], 0.5);
  EXPECT_EQ(d["scene"], "Dial");
  EXPECT_EQ(d["store"], Json({{"coins", 120}}));
  EXPECT_EQ(d["log"].back(), "Corvane Ready");
  EXPECT_EQ(d["events"], Json::array({{{"service", "publisher"}, {"event", "levelStarted"}, {"level", 2}}}));
  EXPECT_EQ(d["input"]["keys"], Json::array({"T"}));
  EXPECT_EQ(d["input"]["buttons"], Json::array({"Fire1"}));
  EXPECT_EQ(d["input"]["pointer"], Json({{"held", true}, {"position", {10.0, 20.0}}}));
}

TEST_F(StateDumpTest, ListsEveryEntityByPathWithEveryDeclaredField) {
  engine.Frame(0.1f);
  Gauge::calibrations = 3;
  const Json d = StateDump(engine).Build();
  const Json& e = d["entities"];
  std::vector<std::string> paths;
  for (auto it = e.begin(); it != e.end(); ++it) paths.push_back(it.key());
  EXPECT_THAT(paths, ::testing::UnorderedElementsAre("Stage", "Stage/needle", "Stage/off", "Stage/off/deep", "Twin",
                                                     "Twin#2", "Twin#2/lamp"));

  const Json& stage = e["Stage"];
  EXPECT_EQ(stage["active"], true);
  EXPECT_EQ(stage["tag"], "Finish");
  EXPECT_EQ(stage["layer"], 14);
  EXPECT_EQ(stage["position"], Json::array({1.0, 2.0, 3.0}));
  EXPECT_EQ(stage["scale"], Json::array({1.0, 1.0, 1.0}));
  // Json compares these numbers as doubles, and 0.19f widened to a double is not 0.19, so the dump
  // has to write the short decimal of the float.
  EXPECT_EQ(stage["components"],
            Json::array({{{"type", "Gauge"}, {"enabled", true}, {"level", 0.19}, {"needle", "Stage/needle"}, {"ticks", 1}}}));
  EXPECT_EQ(e["Stage/needle"]["position"], Json::array({1.0, 3.0, 3.0}));
  EXPECT_EQ(e["Stage/needle"]["scale"], Json::array({1.0, 0.5, 2.0}));
  // An inactive entity and what is below it show as they are; a reference
  // names a same-named sibling by its rank.
  EXPECT_EQ(e["Stage/off"]["active"], false);
  EXPECT_EQ(e["Stage/off"]["components"], Json::array());
  EXPECT_EQ(e["Stage/off/deep"]["active"], true);
  EXPECT_EQ(e["Stage/off/deep"]["components"],
            Json::array({{{"type", "Gauge"}, {"enabled", true}, {"level", 0.19}, {"needle", "Twin#2"}, {"ticks", 0}}}));

  // Class-level fields, once per registered type that has any.
  EXPECT_EQ(d["classes"], Json({{"Gauge", {{"calibrations", 3}}}}));
}

TEST_F(StateDumpTest, ModulesAddSectionsOfTheirOwn) {
  StateDump dump(engine);
  int calls = 0;
  // The function runs anew in each Build, so the counter it holds by reference goes from 1 to 2.
  dump.AddSection("audio", [&] { return Json{{"playing", ++calls}}; });
  EXPECT_EQ(dump.Build()["audio"]["playing"], 1);
  EXPECT_EQ(dump.Build()["audio"]["playing"], 2);
}

TEST_F(StateDumpTest, WritesTheFileMakingFoldersAndRefusesAPlaceItCannotWrite) {
  StateDump dump(engine);
  EXPECT_TRUE(dump.Write(dir / "out/nested/state.json", *log));
  Json read = Json::parse(dir.Read("out/nested/state.json"));
  EXPECT_EQ(read["scene"], "Dial");
  log->StartCapture();
  // /proc takes no new files even from root, so this fails whoever runs the test.
  EXPECT_FALSE(dump.Write("/proc/state.json", *log));
  std::vector<std::string> lines = log->TakeCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("cannot write the state dump /proc/state.json"));
}

// The last extension is the one that counts: a.b.json at frame 0 becomes a.b.0.json, and a name
// without one gets the number at its end, as in state.5.
TEST(StateDumpFiles, TheFrameGoesBeforeTheExtension) {
  EXPECT_EQ(StateDump::FileAtFrame("out/state.json", 120), std::filesystem::path("out/state.120.json"));
  EXPECT_EQ(StateDump::FileAtFrame("state", 5), std::filesystem::path("state.5"));
  EXPECT_EQ(StateDump::FileAtFrame("/tmp/a.b.json", 0), std::filesystem::path("/tmp/a.b.0.json"));
}

}  // namespace
}  // namespace tg
