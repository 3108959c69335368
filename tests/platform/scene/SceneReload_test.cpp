// Loading a scene by name: the old scene is discarded, class-level state
// survives.
#include <gmock/gmock.h>

#include "SceneFixture.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;

// A component that keeps itself in a static reference. Since `instance` and `sessions` belong to
// the class and not to an object, a test can compare what a reload clears with what it leaves
// alone.
class Manager : public Probe {
  TG_COMPONENT(Manager)
 public:
  // As a `Ref` it reads as false once the component it points to is destroyed, so it needs no
  // clearing when a scene goes. The next manager's created hook fills it again.
  static inline Ref<Manager> instance;
  static inline int sessions = 0;  // class-level: survives reloads
  void OnCreated() override {
    // This class writes nothing to the journal itself, so the entries labelled "manager" depend on
    // the base hook being run here.
    Probe::OnCreated();
    instance = this;
    ++sessions;
  }
};
void Manager::Describe(TypeBuilder<Manager>& t) { t.Name("Manager").Base<Probe>(); }

class SceneReloadTest : public SceneTest {
 protected:
  SceneReloadTest() {
    // Statics outlive a single test. Without this reset, a check such as `sessions == 2` would
    // depend on which tests ran earlier in the same process.
    Manager::instance.Reset();
    Manager::sessions = 0;
    // The name picks one of three results: "Broken" throws a DataError, "Main" gives a scene, and
    // any other name gives null. The tests for failed loads use the first and the last.
    engine.SetSceneFactory([this](Engine& e, const std::string& name) -> std::unique_ptr<Scene> {
      // Counted before the name is looked at, so a load that fails counts as well.
      ++built;
      if (name == "Broken") throw DataError("Broken.json:3:7: unexpected '}'");
      if (name != "Main") return nullptr;
      auto s = std::make_unique<Scene>(e, name);
      auto root = std::make_unique<Entity>("GameManager");
      // The build number in the labels tells old objects from new ones in the journal: the first
      // load makes "manager 1" and "vehicle 1", the second "manager 2" and "vehicle 2".
      root->AddComponent<Manager>().label = "manager " + std::to_string(built);
      root->CreateChild("vehicle").AddComponent<Probe>().label = "vehicle " + std::to_string(built);
      s->AddRoot(std::move(root));
      return s;
    });
  }
  int built = 0;
};

TEST_F(SceneReloadTest, ClassLevelStateSurvivesAndTheRestGoes) {
  ASSERT_TRUE(engine.LoadSceneNow("Main"));
  Frames(2);
  Ref<Manager> first = Manager::instance;
  Ref<Entity> vehicle = engine.CurrentScene()->Find("GameManager/vehicle");
  ASSERT_TRUE(first);
  // Drops the entries of the first load, so that the comparison below covers the reload alone.
  Journal().clear();

  ASSERT_TRUE(engine.LoadSceneNow("Main"));
  EXPECT_FALSE(first);
  EXPECT_FALSE(vehicle);
  EXPECT_EQ(Manager::sessions, 2);
  EXPECT_TRUE(Manager::instance);  // filled again by the new scene's manager
  EXPECT_NE(Manager::instance.Get(), first.Get());
  // The old scene is taken down completely before anything new is created. Going down, the parent
  // is disabled and destroyed before its child is touched; coming up, both are created before
  // either is enabled.
  EXPECT_THAT(Journal(), ElementsAre("manager 1 disabled", "manager 1 destroyed", "vehicle 1 disabled",
                                     "vehicle 1 destroyed", "manager 2 created", "vehicle 2 created",
                                     "manager 2 enabled", "vehicle 2 enabled"));
  EXPECT_EQ(engine.CurrentScene()->Name(), "Main");
}

TEST_F(SceneReloadTest, ClosingTheSceneEndsItWithoutANextOne) {
  ASSERT_TRUE(engine.LoadSceneNow("Main"));
  Frames(1);
  Ref<Manager> manager = Manager::instance;
  Journal().clear();
  engine.CloseScene();
  EXPECT_EQ(engine.CurrentScene(), nullptr);
  EXPECT_FALSE(manager);
  EXPECT_THAT(Journal(), ElementsAre("manager 1 disabled", "manager 1 destroyed", "vehicle 1 disabled",
                                     "vehicle 1 destroyed"));
  EXPECT_THROW(engine.SetScene(nullptr), Fault) << "a scene reference is never bound to nothing";
  engine.CloseScene();  // nothing to close: harmless
}

TEST_F(SceneReloadTest, LoadSceneSwitchesAtTheEndOfTheFrameEvenFromAHook) {
  ASSERT_TRUE(engine.LoadSceneNow("Main"));
  Scene* old = engine.CurrentScene();
  Probe& vehicle = *old->Find("GameManager/vehicle")->GetComponent<Probe>();
  int framesAfterTheCall = -1;
  vehicle.act = [&](Probe& self, const std::string& moment) {
    // Called from inside a frame, the "now" variant also waits: the old scene still gets its late
    // frame, and the new one is built once the frame is over.
    if (moment == "frame") self.GetEngine().LoadSceneNow("Main");  // the running scene cannot go now
    // The start value of -1 would remain if the late frame hook never ran after the request. A
    // value of 1 shows that it ran once.
    if (moment == "late frame") framesAfterTheCall = self.lateFrames;
  };
  Frames(1);
  EXPECT_EQ(framesAfterTheCall, 1);  // the frame finished in the old scene
  EXPECT_EQ(built, 2);
  EXPECT_EQ(Manager::sessions, 2);

  // Only a request: `built` stays at 2 right after the call and becomes 3 when the next frame has
  // run.
  engine.LoadScene("Main");
  EXPECT_EQ(built, 2);
  Frames(1);
  EXPECT_EQ(built, 3);
}

TEST_F(SceneReloadTest, AnUnknownSceneIsLoggedAndAsksToQuit) {
  // A null scene and a thrown DataError end the same way, with false and one log line; for the
  // exception its text is added after the name.
  EXPECT_FALSE(engine.LoadSceneNow("Nowhere"));
  EXPECT_FALSE(engine.LoadSceneNow("Broken"));
  EXPECT_THAT(log, ElementsAre("cannot load scene \"Nowhere\"",
                               "cannot load scene \"Broken\": Broken.json:3:7: unexpected '}'"));
  EXPECT_EQ(engine.CurrentScene(), nullptr);
  EXPECT_TRUE(engine.quitRequested);
  EXPECT_EQ(engine.exitCode, 1);
  // An engine without a scene factory has its own message, and it reports a failed load instead of
  // crashing on the empty factory.
  Engine bare;
  std::vector<std::string> bareLog;
  bare.SetLogSink([&](LogLevel, const std::string& l) { bareLog.push_back(l); });
  EXPECT_FALSE(bare.LoadSceneNow("Main"));
  EXPECT_THAT(bareLog, ElementsAre("cannot load scene \"Main\": no scene loader"));
}

// A component whose destroyed hook spawns and destroys while the scene goes.
class Messy : public Component {
  TG_COMPONENT(Messy)
 public:
  void OnDestroyed() override {
    // Adds an entity to a scene that is being torn down, and below asks again for the end of the
    // entity that is already going. Teardown has to cope with its set of entities changing under
    // it.
    Entity& spawned = GetScene().CreateEntity("debris");
    spawned.AddComponent<Probe>().label = "debris";
    GetScene().Destroy(GetEntity());
  }
};
void Messy::Describe(TypeBuilder<Messy>& t) { t.Name("Messy"); }

TEST_F(SceneReloadTest, HooksThatSpawnWhileTheSceneGoesAreHarmless) {
  for (int i = 0; i < 20; ++i) scene->CreateEntity("messy").AddComponent<Messy>();
  Frames(1);
  ASSERT_TRUE(engine.LoadSceneNow("Main"));
  // Journal entries for "debris" would show up here if a spawned probe had been brought to life.
  EXPECT_THAT(Who("created"), ElementsAre("manager 1", "vehicle 1"));  // no debris came alive
}

}  // namespace
}  // namespace tg::test
