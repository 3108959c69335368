// The order of a frame, as the app really runs it: a probe component and a
// probe scene system write down every hook and phase they meet over two
// frames of the real loop (frame source, engine hooks, physics with its
// reports, routines, delayed calls and destructions, tweens, visibility, UI
// layout, drawing in a window, destruction, the scene switch, the state
// dump, quit), and the journal must read as the frame order of
// docs/architecture.md ("The frame").
#include <gmock/gmock.h>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/JsonDump.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseName.h"
#include "support/DisplayTest.h"
#include "support/ScratchDir.h"

namespace tg {
namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}
void Note(const std::string& line) { Journal().push_back(line); }

// Every phase of the scene's systems; made after the UI system and of its
// order, so it runs last in each phase.
class JournalSystem : public SceneSystem {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::UiLayout;
  explicit JournalSystem(Scene&) {}
  void PhysicsStep() override { Note("system physics step"); }
  void TweenPhase(float, float) override { Note("system tween phase"); }
  void RenderPhase() override { Note("system render phase"); }
  void EndOfFramePhase() override { Note("system end of frame"); }
  void OnEntityFreed(Entity& e) override {
    if (e.Name() == "doomed") Note("system freed doomed");
  }
};

// Every hook of a component, and the timed work it owns.
class FrameProbe : public Component {
  TG_COMPONENT(FrameProbe)
 public:
  void OnCreated() override {
    GetScene().System<JournalSystem>();
    Note("probe created");
  }
  void OnEnabled() override { Note("probe enabled"); }
  void OnStarted() override {
    Note("probe started");
    StartRoutine(EveryFrame());
    StartRoutine(AtEveryEndOfFrame());
    InvokeRepeating("Ping", 0, 0.01f);
    GetScene().Destroy(*GetScene().Find("doomed"), 0.01f);
    Tweens(*this).Play(Tween::Float([] { return 0.0f; }, [](float) {}).To(1).Over(10).OnUpdate([] {
      Note("probe tween");
    }));
  }
  void OnPhysicsTick() override { Note("probe physics tick"); }
  void OnTriggerEnter(Collider&) override;
  void OnTriggerStay(Collider&) override { Note("probe trigger stay"); }
  void OnTriggerExit(Collider&) override { Note("probe trigger exit"); }
  void OnContact(const Contact&) override { Note("probe contact"); }
  void OnFrame() override {
    Note("probe frame");
    if (GetEngine().time.frameCount == 2) GetEngine().LoadScene("Main");
  }
  void OnLateFrame() override {
    Note("probe late frame");
    GetScene().Find("Canvas/layout")->GetComponent<LayoutGroup>()->SetDirty();
  }
  void OnBecameVisible() override { Note("probe became visible"); }
  void OnBecameInvisible() override { Note("probe became invisible"); }
  void OnDisabled() override { Note("probe disabled"); }
  void OnDestroyed() override { Note("probe destroyed"); }
  void OnQuit() override { Note("probe quit"); }
  void Ping() { Note("probe delayed call"); }

 private:
  Routine EveryFrame() {
    for (;;) {
      co_await Wait::Frame();
      Note("probe routine");
    }
  }
  Routine AtEveryEndOfFrame() {
    for (;;) {
      co_await Wait::EndOfFrame();
      Note("probe end-of-frame routine");
    }
  }
};
void FrameProbe::Describe(TypeBuilder<FrameProbe>& t) { t.Name("FrameProbe").Message("Ping", &FrameProbe::Ping); }

// Made during the physics ticks, by the first trigger report.
class Latecomer : public Component {
  TG_COMPONENT(Latecomer)
 public:
  void OnStarted() override { Note("latecomer started"); }
};
void Latecomer::Describe(TypeBuilder<Latecomer>& t) { t.Name("Latecomer"); }

void FrameProbe::OnTriggerEnter(Collider&) {
  Note("probe trigger enter");
  GetEntity().AddComponent<Latecomer>();
}

// Timed to go in the second frame.
class Doomed : public Component {
  TG_COMPONENT(Doomed)
 public:
  void OnDisabled() override { Note("doomed disabled"); }
  void OnDestroyed() override { Note("doomed destroyed"); }
};
void Doomed::Describe(TypeBuilder<Doomed>& t) { t.Name("Doomed"); }

// A box in front of the main camera, seen by the render pass.
class BoxRenderer : public Renderer {
  TG_COMPONENT(BoxRenderer)
 public:
  Bounds LocalBounds() const override { return Bounds{Vec3(0), Vec3(0.5f)}; }
  void CollectDraws(std::vector<DrawItem>&) override { Note("probe drawn"); }
};
void BoxRenderer::Describe(TypeBuilder<BoxRenderer>& t) { t.Name("BoxRenderer").Base<Renderer>(); }

// A layout group on the canvas that says when the UI lays it out.
class LayoutProbe : public LayoutGroup {
  TG_COMPONENT(LayoutProbe)
 public:
  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override { Note("UI layout"); }
  void SetLayoutVertical() override {}
};
void LayoutProbe::Describe(TypeBuilder<LayoutProbe>& t) { t.Name("LayoutProbe").Base<LayoutGroup>(); }

// Frames that say when they begin and end (their length is the app's --dt).
class JournalFrameSource : public FrameSource {
 public:
  bool BeginFrame(float& realDelta) override {
    Note("frame source begins");
    realDelta = 0;
    return true;
  }
  void EndFrame() override { Note("frame source ends"); }
};

// In the fixture's "Main" (a camera at (0, 5, -10) looking along +Z, a
// canvas): the probe on a kinematic box in view, standing in a trigger volume
// and touching a static box; a layout group on the canvas; an entity timed to
// be destroyed.
void AddProbes(Scene& scene) {
  Entity probe("probe");
  probe.SetLocalPosition({0, 5, 0});
  probe.AddComponent<Rigidbody>().isKinematic = true;
  probe.AddComponent<BoxCollider>().size = Vec3(1);
  probe.AddComponent<BoxRenderer>();
  probe.AddComponent<FrameProbe>();
  Entity volume("volume");
  volume.SetLocalPosition({0, 5, 0});
  BoxCollider& trigger = volume.AddComponent<BoxCollider>();
  trigger.size = Vec3(3);
  trigger.isTrigger = true;
  Entity floor("floor");
  floor.SetLocalPosition({0, 4.25f, 0});
  floor.AddComponent<BoxCollider>().size = Vec3(4, 1, 4);
  Entity doomed("doomed");
  doomed.AddComponent<Doomed>();
  Entity layout("layout");
  layout.AddComponent<RectTransform>();
  layout.AddComponent<LayoutProbe>();

  for (const Entity* e : {&volume, &floor, &doomed}) scene.Clone(*e);
  scene.Clone(layout, scene.Find("Canvas"));
  scene.Clone(probe);
}

// The frame's steps that the probes meet, numbered as in the documented
// list. Headless runs draw nothing and go on the test's frame source, which
// says when a frame begins and ends; a window draws the probe, then lays the
// UI out as it draws it.
std::vector<std::string> ExpectedJournal(bool windowed) {
  const std::vector<std::string> none;
  const std::vector<std::string> begins = windowed ? none : std::vector<std::string>{"frame source begins"};
  const std::vector<std::string> ends = windowed ? none : std::vector<std::string>{"frame source ends"};
  const std::vector<std::string> drawn = windowed ? std::vector<std::string>{"probe drawn"} : none;
  const std::vector<std::vector<std::string>> steps = {
      {"probe created", "probe enabled"},  // the scene's load
      // The first frame.
      begins,
      {"before frame"},                                                                                     // 0
      {"probe started"},                                                                                    // 1
      {"probe physics tick", "probe trigger enter", "probe trigger stay", "probe contact", "system physics step"},  // 2
      {"latecomer started"},                                                                                // 3
      {"probe frame"},                                                                                      // 4
      {"probe delayed call"},  // 5: the routine waits for the next frame
      {"probe tween", "system tween phase"},                                                                // 6
      {"probe late frame"},                                                                                 // 7
      {"probe became visible"}, drawn, {"UI layout", "system render phase"},                                // 8
      {"probe end-of-frame routine", "system end of frame"},                                                // 9
      {"after frame"},                                                                                      // 11
      ends,
      {"state dump"},
      // The second frame.
      begins,
      {"before frame"},                                                                                     // 0
      {"probe physics tick", "probe trigger stay", "system physics step"},                                  // 2
      {"probe frame"},                                                                                      // 4
      {"probe routine", "probe delayed call"},  // 5, and the timed destruction
      {"probe tween", "system tween phase"},                                                                // 6
      {"probe late frame"},                                                                                 // 7
      drawn, {"UI layout", "system render phase"},                                                          // 8
      {"probe end-of-frame routine", "system end of frame"},                                                // 9
      {"doomed disabled", "doomed destroyed", "system freed doomed"},                                       // 10
      {"after frame"},                                                                                      // 11
      {"probe disabled", "probe destroyed"},  // the old scene goes,
      {"probe created", "probe enabled"},     // the new one comes
      ends,
      {"state dump"},
      // Quit.
      {"probe quit", "state dump"}};
  std::vector<std::string> expected;
  for (const std::vector<std::string>& step : steps) expected.insert(expected.end(), step.begin(), step.end());
  return expected;
}

struct Run {
  const char* name;
  bool windowed;
};
void PrintTo(const Run& r, std::ostream* os) { *os << r.name; }

class FrameOrder : public ::testing::TestWithParam<Run> {};

TEST_P(FrameOrder, TwoFramesOfTheRealLoopFollowTheDocumentedOrder) {
  const bool windowed = GetParam().windowed;
  if (windowed) {
    TG_NEEDS_DISPLAY();
  }
  Journal().clear();
  testing_support::ScratchDir dir;
  AppOptions options;
  options.headless = !windowed;
  options.frames = 2;
  options.dt = kFixedTick;  // one physics tick a frame
  options.dataDir = TG_SOURCE_DIR "/tests/fixtures/app";
  options.saveDir = dir.path();
  options.stateOut = dir.path() / "state.json";
  options.stateAt = {1, 2};
  App app(options);
  app.GetLog().SetEchoToStderr(false);
  app.GetLog().StartCapture();
  Engine& engine = app.GetEngine();
  engine.types.Add<FrameProbe>();
  engine.types.Add<Latecomer>();
  engine.types.Add<Doomed>();
  engine.types.Add<BoxRenderer>();
  engine.types.Add<LayoutProbe>();
  if (!windowed) app.SetFrameSource(std::make_unique<JournalFrameSource>());
  app.onSceneLoaded = [](Scene& scene, int) { AddProbes(scene); };
  engine.beforeFrame.push_back([] { Note("before frame"); });
  engine.afterFrame.push_back([] { Note("after frame"); });
  app.Dump().AddSection("journal", [] {
    Note("state dump");
    return Json();
  });

  ASSERT_EQ(app.Run(), 0);
  if (windowed && app.Headless()) GTEST_SKIP() << "no window could open on this display";

  EXPECT_THAT(Journal(), ::testing::ElementsAreArray(ExpectedJournal(windowed)));
  EXPECT_THAT(app.GetLog().TakeCaptured(), ::testing::Not(::testing::Contains(::testing::HasSubstr("during"))));
}

INSTANTIATE_TEST_SUITE_P(, FrameOrder, ::testing::Values(Run{"Headless", false}, Run{"InAWindow", true}),
                         testing_support::CaseName());

}  // namespace
}  // namespace tg
