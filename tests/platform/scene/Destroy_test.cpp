// Destruction: marked now, freed at the end of the frame, references absent
// afterwards; after a delay in scaled time; children go with their parent.
#include <gmock/gmock.h>

#include "SceneFixture.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Destroys entities and components from outside a frame, from inside a tick and from a "destroyed"
// hook, and checks when they are marked and when they are gone. The mark reaches the whole subtree
// at once, while the objects stay readable until the end of the frame. Tests hold a Ref to what
// they destroy, because a Ref turns absent where a plain reference would dangle. Who gives the
// order of the "destroyed" hooks, and log shows which calls counted as misuse.
class DestroyTest : public SceneTest {};

TEST_F(DestroyTest, MarkedNowGoneAtTheEndOfTheFrame) {
  Probe& doomed = Add("doomed");
  Probe& watcher = Add("watcher");
  Ref<Entity> entity = &doomed.GetEntity();
  Ref<Probe> component = &doomed;
  // Brings both probes to frames == 1, so the hook below acts in the next frame.
  Frames(1);

  std::vector<std::string> seen;
  watcher.act = [&](Probe& self, const std::string& moment) {
    // act is called for other moments too. The count is raised before the call, so 2 means the
    // second frame's tick.
    if (moment != "frame" || self.frames != 2) return;
    scene->Destroy(*entity);
    seen.push_back(entity ? "present" : "absent");
    seen.push_back(entity->IsDestroying() ? "marked" : "unmarked");
    seen.push_back(scene->Find("doomed") ? "found" : "lost");
  };
  Frames(1);
  EXPECT_THAT(seen, ElementsAre("present", "marked", "found"));
  EXPECT_FALSE(entity);
  EXPECT_FALSE(component);
  EXPECT_EQ(entity.Get(), nullptr);
  // Using an absent Ref throws a Fault instead of reading freed memory.
  EXPECT_THROW((void)entity->Name(), Fault);
  EXPECT_THROW((void)component->value, Fault);
  EXPECT_EQ(scene->Find("doomed"), nullptr);
  EXPECT_EQ(scene->RootCount(), 1u);
}

TEST_F(DestroyTest, AMarkedEntityStopsTickingAtOnce) {
  Probe& killer = Add("killer");
  Probe& victim = Add("victim");
  std::vector<std::string> ticks;
  killer.act = [&](Probe& self, const std::string& moment) {
    // The killer was added first and ticks first, so the mark is set before the victim's turn in
    // the same frame.
    if (moment == "frame" && self.frames == 2) scene->Destroy(victim.GetEntity());
  };
  victim.act = [&](Probe& self, const std::string& moment) {
    if (moment == "frame" || moment == "late frame") ticks.push_back(moment + " " + std::to_string(self.frames));
  };
  Frames(2);
  EXPECT_THAT(Who("destroyed"), ElementsAre("victim"));
  // frame 2's ticks of the victim came after the mark
  EXPECT_THAT(ticks, ElementsAre("frame 1", "late frame 1"));
}

TEST_F(DestroyTest, AfterADelayInScaledTime) {
  Probe& p = Add("p");
  Ref<Entity> ref = &p.GetEntity();
  engine.time.timeScale = 0.5f;
  scene->Destroy(p.GetEntity(), 0.25f);  // 0.5 s of real time at half speed
  // Seven frames give 7 / 16 * 0.5 = 0.21875 s of scaled time, still short of 0.25; the eighth
  // reaches exactly 0.25. These fractions are exact in binary, so rounding cannot move the due
  // frame.
  Frames(7, 1.0f / 16);
  EXPECT_TRUE(ref);
  Frames(1, 1.0f / 16);
  EXPECT_FALSE(ref);

  Probe& q = Add("q");
  Ref<Entity> held = &q.GetEntity();
  engine.time.timeScale = 0;
  scene->Destroy(q.GetEntity(), 0.01f);
  Frames(20);
  EXPECT_TRUE(held) << "time scale 0 holds the delay";
}

TEST_F(DestroyTest, DestroyingAParentFreesItsChildren) {
  Probe& parent = Add("parent");
  Probe& child = Add("child", &parent.GetEntity());
  Probe& grandchild = Add("grandchild", &child.GetEntity());
  Ref<Entity> g = &grandchild.GetEntity();
  scene->Destroy(parent.GetEntity());
  // No frame has run yet: the mark went down two levels within the call to Destroy.
  EXPECT_TRUE(g->IsDestroying());
  Frames(1);
  EXPECT_FALSE(g);
  EXPECT_THAT(Who("destroyed"), ElementsAre("parent", "child", "grandchild"));
  EXPECT_EQ(scene->RootCount(), 0u);
}

TEST_F(DestroyTest, DestroyingTwiceOrAChildAndItsParentIsSafe) {
  Probe& parent = Add("parent");
  Probe& child = Add("child", &parent.GetEntity());
  scene->Destroy(child.GetEntity());
  // Destroying the parent after its child is no misuse, since the parent itself was not marked
  // yet. Only the repeated call on the next line is logged; the delayed one after it adds no line.
  scene->Destroy(parent.GetEntity());
  scene->Destroy(parent.GetEntity());
  scene->Destroy(parent.GetEntity(), 1.0f);
  Frames(1);
  EXPECT_THAT(Who("destroyed"), UnorderedElementsAre("parent", "child"));
  // Later frames must not run the "destroyed" hooks a second time.
  Frames(100);
  EXPECT_THAT(Who("destroyed"), UnorderedElementsAre("parent", "child"));
  EXPECT_THAT(log, ElementsAre("scene on \"Test\" during Destroy: \"parent\" is already destroyed"));
}

TEST_F(DestroyTest, WhatGoesWithADestroyedParentOrFallsDueWhileGoingIsNoMisuse) {
  Probe& parent = Add("parent");
  Probe& child = Add("child", &parent.GetEntity());
  scene->Destroy(child.GetEntity(), 0.01f);  // due in the first frame
  scene->Destroy(parent.GetEntity());
  // The child carries a mark that came from its parent and not from a Destroy that took effect on
  // it, so this call stays out of the log, unlike a plain second Destroy.
  scene->Destroy(child.GetEntity());  // going with its parent already
  Frames(1);
  EXPECT_THAT(Who("destroyed"), UnorderedElementsAre("parent", "child"));
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(DestroyTest, WhatDestroyedHooksDestroyGoesInTheSameFrame) {
  Probe& first = Add("first");
  Probe& second = Add("second");
  Ref<Entity> secondRef = &second.GetEntity();
  first.act = [&](Probe&, const std::string& moment) {
    if (moment == "destroyed") {
      // Runs while the frame's destroyed entities are being freed; the same pass has to pick up
      // the new one, or secondRef would still be present after this single frame.
      scene->Destroy(*secondRef);
      first.GetEntity().RemoveComponent(first);  // already going: nothing more
    }
  };
  scene->Destroy(first.GetEntity());
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_THAT(Who("destroyed"), ElementsAre("first", "second"));
}

TEST_F(DestroyTest, AnEntityMovedOutOfADestroyedTreeStillGoesAndOneMovedInGoesToo) {
  Probe& parent = Add("parent");
  Probe& leaving = Add("leaving", &parent.GetEntity());
  Probe& joining = Add("joining");
  Ref<Entity> leavingRef = &leaving.GetEntity(), joiningRef = &joining.GetEntity();
  scene->Destroy(parent.GetEntity());
  // Leaving the tree does not lift the mark: it was set on the entity itself when its parent was
  // destroyed.
  leaving.GetEntity().DetachToRoot();
  // Moving under a marked parent passes the mark on at once.
  joining.GetEntity().SetParent(&parent.GetEntity());
  EXPECT_TRUE(joiningRef->IsDestroying());
  Frames(1);
  EXPECT_FALSE(leavingRef);
  EXPECT_FALSE(joiningRef);
  EXPECT_EQ(scene->RootCount(), 0u);
}

TEST_F(DestroyTest, WhatIsMadeUnderAMarkedEntityGoesWithIt) {
  Probe& parent = Add("parent");
  scene->Destroy(parent.GetEntity());
  Probe& cloned = Add("cloned", &parent.GetEntity());
  Entity& created = parent.GetEntity().CreateChild("created");
  EXPECT_TRUE(cloned.GetEntity().IsDestroying());
  EXPECT_TRUE(created.IsDestroying());
  Ref<Probe> ref = &cloned;
  Frames(1);
  EXPECT_FALSE(ref);
  // The entity "created" has no probe, so it leaves no entry here.
  EXPECT_THAT(Who("destroyed"), ElementsAre("parent", "cloned"));
  // Parent and clone were marked before their first frame, so neither gets as far as "started".
  EXPECT_THAT(Who("started"), ElementsAre());
}

TEST_F(DestroyTest, ARemovedComponentLeavesTheOthers) {
  Probe& p = Add("p");
  Probe& extra = p.GetEntity().AddComponent<Probe>();
  extra.label = "extra";
  Ref<Probe> gone = &extra;
  p.GetEntity().RemoveComponent(extra);
  // Removing the same component again before a frame has run must not take the entity's other
  // probe.
  p.GetEntity().RemoveComponent(extra);
  Frames(2);
  EXPECT_FALSE(gone);
  EXPECT_EQ(p.GetEntity().Components().size(), 1u);
  EXPECT_EQ(p.frames, 2);
}

}  // namespace
}  // namespace tg::test
