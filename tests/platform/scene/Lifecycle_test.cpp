// Lifecycle order of components: created, enabled, started, ticks, disabled,
// destroyed, quit; and the execution order between types.
#include <gmock/gmock.h>

#include "SceneFixture.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A tree of three probes outside the scene: root > child > grandchild.
std::unique_ptr<Entity> ProbeTree() {
  // The tree is outside the scene while it is built, so no hook runs yet and the labels are in
  // place before the first journal line is written.
  auto root = std::make_unique<Entity>("root");
  Entity& child = root->CreateChild("child");
  Entity& grandchild = child.CreateChild("grandchild");
  root->AddComponent<Probe>().label = "root";
  child.AddComponent<Probe>().label = "child";
  grandchild.AddComponent<Probe>().label = "grandchild";
  return root;
}

class LifecycleTest : public SceneTest {};

TEST_F(LifecycleTest, TheWholeTreeIsCreatedBeforeAnyOfItIsEnabled) {
  const std::vector<std::string> expected = {"root created",  "child created",  "grandchild created",
                                             "root enabled",  "child enabled",  "grandchild enabled"};
  scene->AddRoot(ProbeTree());
  EXPECT_EQ(Journal(), expected) << "loaded";

  auto tmpl = ProbeTree();
  // Drops the lines of the loaded tree, so the same expected list can check the clone alone.
  Journal().clear();
  scene->Clone(*tmpl);
  EXPECT_EQ(Journal(), expected) << "cloned";
  EXPECT_THAT(Who("started"), IsEmpty());  // starts wait for the frame
}

TEST_F(LifecycleTest, StartedOnceBeforeTheFirstFrameTick) {
  Probe& p = Add("p");
  std::vector<std::string> seen;
  p.act = [&](Probe& self, const std::string& moment) {
    // OnFrame raises `frames` before it calls `act`, so the first tick is seen here as 1, not 0.
    if (moment == "started" || (moment == "frame" && self.frames == 1)) seen.push_back(moment);
  };
  EXPECT_THAT(Who("started"), IsEmpty());
  Frames(3);
  EXPECT_THAT(seen, ElementsAre("started", "frame"));
  EXPECT_THAT(Who("started"), ElementsAre("p"));
  EXPECT_EQ(p.frames, 3);
  EXPECT_EQ(p.lateFrames, 3);
}

TEST_F(LifecycleTest, AComponentDisabledInTheDataStartsWhenFirstEnabled) {
  auto tree = std::make_unique<Entity>("e");
  Probe& p = tree->AddComponent<Probe>();
  p.label = "p";
  // Only the component is disabled, its entity is active: it is still created on entering the
  // scene, while enabled, started and the ticks wait.
  p.SetEnabled(false);
  scene->AddRoot(std::move(tree));
  Frames(2);
  EXPECT_THAT(Journal(), ElementsAre("p created"));
  EXPECT_EQ(p.frames, 0);

  p.SetEnabled(true);
  EXPECT_THAT(Journal(), ElementsAre("p created", "p enabled"));
  Frames(1);
  EXPECT_THAT(Journal(), ElementsAre("p created", "p enabled", "p started"));
  EXPECT_EQ(p.frames, 1);

  // A second enabling must not bring a second start, even with a frame run afterwards to give it
  // the chance.
  p.SetEnabled(false);
  p.SetEnabled(true);
  Frames(1);
  EXPECT_THAT(Who("started"), ElementsAre("p"));  // once only
  EXPECT_THAT(Who("created"), ElementsAre("p"));
}

TEST_F(LifecycleTest, AnEntityClonedInactiveIsCreatedWhenFirstActivated) {
  auto tmpl = ProbeTree();
  // The clone takes over the inactive state. Unlike a disabled component, one on an inactive
  // entity is not even created.
  tmpl->SetActive(false);
  Entity& clone = scene->Clone(*tmpl);
  Frames(2);
  EXPECT_THAT(Journal(), IsEmpty());

  clone.SetActive(true);
  EXPECT_THAT(Who("created"), ElementsAre("root", "child", "grandchild"));
  EXPECT_THAT(Who("enabled"), ElementsAre("root", "child", "grandchild"));
  Frames(1);
  EXPECT_THAT(Who("started"), ElementsAre("root", "child", "grandchild"));

  // Deactivating and activating again only disables and enables.
  Journal().clear();
  clone.SetActive(false);
  clone.SetActive(true);
  // A frame is run so that a wrongly repeated "started" would show up in the journal.
  Frames(1);
  EXPECT_THAT(Journal(), ElementsAre("root disabled", "child disabled", "grandchild disabled", "root enabled",
                                     "child enabled", "grandchild enabled"));
}

TEST_F(LifecycleTest, AnEntityDeactivatedByAnEarlierCreationIsNotCreated) {
  auto tree = ProbeTree();
  Entity* child = &tree->Require("child");
  // The hook is set before the tree enters the scene, as "created" is sent from within AddRoot. It
  // switches the child off before the child's turn comes, so whether an entity is active has to be
  // checked again for each component and not once for the whole tree.
  tree->GetComponent<Probe>()->act = [child](Probe&, const std::string& moment) {
    if (moment == "created") child->SetActive(false);
  };
  scene->AddRoot(std::move(tree));
  EXPECT_THAT(Journal(), ElementsAre("root created", "root enabled"));
  // The grandchild was held back with its parent, so this one call creates both; the root is not
  // created again.
  child->SetActive(true);
  EXPECT_THAT(Who("created"), ElementsAre("root", "child", "grandchild"));
}

TEST_F(LifecycleTest, AChildUnderAnInactiveParentWaitsForTheParent) {
  Entity& parent = scene->CreateEntity("parent");
  parent.SetActive(false);
  // The child is itself active, but that counts only when its parents are too.
  Probe& child = Add("child", &parent);
  EXPECT_THAT(Journal(), IsEmpty());
  EXPECT_FALSE(child.IsActiveAndEnabled());
  parent.SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("child created", "child enabled"));
  EXPECT_TRUE(child.IsActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyingSendsDisabledThenDestroyedAtTheEndOfTheFrame) {
  Probe& live = Add("live");
  Probe& sleeping = Add("sleeping");
  Frames(1);
  // This probe has already been created and enabled, so its "disabled" is sent here and wiped by
  // the Journal().clear() below. That is why only "destroyed" is left for it at the end.
  sleeping.GetEntity().SetActive(false);
  auto tmpl = std::make_unique<Entity>("never");
  tmpl->SetActive(false);
  tmpl->AddComponent<Probe>().label = "never";
  Entity& never = scene->Clone(*tmpl);
  Journal().clear();

  live.act = [&](Probe& self, const std::string& moment) {
    if (moment == "frame") {
      // Destroying an entity from its own tick is allowed because the call only marks it; the
      // probe must stay valid until this callback returns.
      scene->Destroy(self.GetEntity());
      scene->Destroy(sleeping.GetEntity());
      scene->Destroy(never);
      EXPECT_THAT(Journal(), IsEmpty()) << "marked only";
    }
  };
  Frames(1);
  // Inactive: only destroyed. Never created: nothing at all.
  EXPECT_THAT(Journal(), ElementsAre("live disabled", "live destroyed", "sleeping destroyed"));
}

TEST_F(LifecycleTest, ATypeRegisteredEarlyRunsFirstWhateverTheCreationOrder) {
  // Created first on purpose: with creation order alone it would run before `early`. The fixture
  // registers EarlyProbe at -100, and the lower number goes first; the two plain probes keep their
  // creation order.
  Probe& late = Add("late");
  EarlyProbe& early = Add<EarlyProbe>("early");
  Probe& later = Add("later");
  std::vector<std::string> ticks;
  // The casts give the braced list one element type; with a Probe* and an EarlyProbe* mixed, it
  // could not be deduced.
  for (Probe* p : {static_cast<Probe*>(&late), static_cast<Probe*>(&early), &later})
    p->act = [&](Probe& self, const std::string& moment) {
      if (moment == "frame" || moment == "late frame") ticks.push_back(self.label + " " + moment);
    };
  Frames(1);
  EXPECT_THAT(Who("started"), ElementsAre("early", "late", "later"));
  // The order applies within each pass, so every frame tick comes before the first late one. "late
  // late frame" is the probe labelled "late" at its late frame.
  EXPECT_THAT(ticks, ElementsAre("early frame", "late frame", "later frame", "early late frame",
                                 "late late frame", "later late frame"));
}

TEST_F(LifecycleTest, CreationInATreeFollowsTheExecutionOrderToo) {
  auto tree = std::make_unique<Entity>("root");
  tree->AddComponent<Probe>().label = "plain";
  // The early type sits on the child, below the plain one, so the result shows that execution
  // order outranks depth in the tree. Creation of the whole tree still ends before enabling
  // begins.
  tree->CreateChild("child").AddComponent<EarlyProbe>().label = "early";
  scene->AddRoot(std::move(tree));
  EXPECT_THAT(Journal(), ElementsAre("early created", "plain created", "early enabled", "plain enabled"));
}

TEST_F(LifecycleTest, LateTicksSeeThisFramesMoves) {
  Probe& mover = Add("mover");
  Probe& watcher = Add("watcher");
  std::vector<float> seen;
  mover.act = [](Probe& self, const std::string& moment) {
    if (moment == "frame") self.GetEntity().Translate({1, 0, 0});
  };
  watcher.act = [&](Probe&, const std::string& moment) {
    if (moment == "late frame") seen.push_back(mover.GetEntity().Position().x);
  };
  Frames(3);
  // A watcher that saw the position of the previous frame would give 0, 1, 2 instead.
  EXPECT_THAT(seen, ElementsAre(1.0f, 2.0f, 3.0f));
}

TEST_F(LifecycleTest, AComponentAddedDuringATickStartsAndTicksFromTheNextFrame) {
  Probe& spawner = Add("spawner");
  auto tmpl = std::make_unique<Entity>("spawned");
  tmpl->AddComponent<Probe>().label = "spawned";
  Probe* spawned = nullptr;
  spawner.act = [&](Probe& self, const std::string& moment) {
    // The check on `frames` limits this to one clone; without it every frame would add another.
    if (moment == "frame" && self.frames == 1) spawned = scene->Clone(*tmpl).GetComponent<Probe>();
  };
  Frames(1);
  ASSERT_NE(spawned, nullptr);
  EXPECT_THAT(Who("created"), ElementsAre("spawner", "spawned"));  // created and enabled at once
  EXPECT_THAT(Who("started"), ElementsAre("spawner"));
  // The sum also rules out the late tick of the frame in which the clone was made, although that
  // pass runs after the spawner's frame tick.
  EXPECT_EQ(spawned->frames + spawned->lateFrames, 0);
  Frames(1);
  EXPECT_THAT(Who("started"), ElementsAre("spawner", "spawned"));
  EXPECT_EQ(spawned->frames, 1);
}

TEST_F(LifecycleTest, ARemovedComponentIsGoneAtOnceAndFinishedAtTheEndOfTheFrame) {
  Probe& p = Add("p");
  Entity& e = p.GetEntity();
  Frames(1);
  e.RemoveComponent(p);
  EXPECT_EQ(e.GetComponent<Probe>(), nullptr);
  EXPECT_THAT(Who("destroyed"), IsEmpty());
  // Taken after the removal, which works because the component is only detached from the entity so
  // far; the object lives until the end of the frame, and then the Ref turns false.
  Ref<Probe> ref = &p;
  Frames(1);
  EXPECT_THAT(Who("disabled"), ElementsAre("p"));
  EXPECT_THAT(Who("destroyed"), ElementsAre("p"));
  EXPECT_FALSE(ref);
  EXPECT_TRUE(e.Components().empty());
}

TEST_F(LifecycleTest, QuitReachesEveryLiveComponent) {
  Add("a");
  Probe& b = Add("b");
  Add("c").GetEntity().SetActive(false);
  // With b disabled and the entity of c inactive, only a is left to get the quit.
  // LiveComponentCount goes by the same rule and gives 1, not 3.
  b.SetEnabled(false);
  Frames(1);
  Journal().clear();
  engine.Quit();
  EXPECT_THAT(Journal(), ElementsAre("a quit"));
  EXPECT_EQ(scene->LiveComponentCount(), 1u);
}

// A type that keeps the empty frame hooks, and one that overrides them in a
// private section: only the first is left out of the frame ticks.
class Quiet : public Component {
  TG_COMPONENT(Quiet)
};
void Quiet::Describe(TypeBuilder<Quiet>& t) { t.Name("Quiet"); }

class Private : public Component {
  TG_COMPONENT(Private)
 public:
  int frames = 0;

 private:
  void OnFrame() override { ++frames; }
};
void Private::Describe(TypeBuilder<Private>& t) { t.Name("Private"); }

// Derived without a description of its own: its type is Quiet's, but it
// still gets its frame tick.
class LoudQuiet : public Quiet {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

TEST_F(LifecycleTest, OnlyOverriddenTickHooksAreCalledEvenPrivateOnes) {
  // Quiet overrides none of the hooks, so all three flags are false. EarlyProbe overrides none
  // itself either, yet has the flag through Probe.
  EXPECT_FALSE(TypeOf<Quiet>().frameTick);
  EXPECT_FALSE(TypeOf<Quiet>().lateFrameTick);
  EXPECT_FALSE(TypeOf<Quiet>().physicsTick);
  EXPECT_TRUE(TypeOf<Probe>().frameTick);
  EXPECT_TRUE(TypeOf<EarlyProbe>().frameTick);  // inherited from Probe
  Private& p = scene->CreateEntity("p").AddComponent<Private>();
  scene->CreateEntity("q").AddComponent<Quiet>();
  // TypeOf<Quiet>() says there is no frame tick, but this object overrides OnFrame. Its two ticks
  // below show that the flag of the described type alone must not decide whether an object is
  // ticked.
  LoudQuiet& loud = scene->CreateEntity("loud").AddComponent<LoudQuiet>();
  Frames(2);
  EXPECT_EQ(p.frames, 2);
  EXPECT_EQ(loud.frames, 2);
}

}  // namespace
}  // namespace tg::test
