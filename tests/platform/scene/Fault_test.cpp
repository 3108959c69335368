// Faults of the authored data end the running operation with one log line;
// the next frame runs.
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "support/CaseName.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;

// Throws from probe hooks and makes calls that break their preconditions, then compares the log
// word for word and checks that the following frames still run. A probe's act is the way in: it
// runs inside a hook, so the log line can name the component, the entity's path and the operation.
// MisuseTest runs one test body over a table of such calls. The remaining tests cover a call made
// outside a hook, which is logged under the scene, and components of templates, which have no
// scene.
class FaultTest : public SceneTest {};

TEST_F(FaultTest, AFaultAtAHookBoundaryIsOneLineAndTheGameGoesOn) {
  Entity& stage = scene->CreateEntity("Stage");
  Probe& broken = Add("LevelInstance", &stage);
  Probe& other = Add("other");
  broken.act = [&](Probe& self, const std::string& moment) {
    if (moment == "frame") self.GetEntity().Require("pickups");
    // target was never set, so following it is itself a Fault: "reference not set".
    if (moment == "late frame") (void)self.target->Name();
    // Not a Fault but a standard exception: the hook boundary has to contain that as well.
    if (moment == "started") throw std::runtime_error("bad value");
  };
  Frames(2);
  // One line from "started", which runs once and before the first tick, then a frame and a late
  // frame line for each of the two frames: 1 + 2 * 2 = 5.
  EXPECT_THAT(log, ElementsAre("Probe on \"Stage/LevelInstance\" during started: bad value",
                               "Probe on \"Stage/LevelInstance\" during frame tick: \"Stage/LevelInstance\" has no "
                               "child \"pickups\"",
                               "Probe on \"Stage/LevelInstance\" during late frame tick: reference not set",
                               "Probe on \"Stage/LevelInstance\" during frame tick: \"Stage/LevelInstance\" has no "
                               "child \"pickups\"",
                               "Probe on \"Stage/LevelInstance\" during late frame tick: reference not set"));
  // A tick that throws is still counted, and the probe is not switched off for it.
  EXPECT_EQ(broken.frames, 2);
  EXPECT_EQ(other.frames, 2);
  EXPECT_EQ(other.lateFrames, 2);
}

TEST_F(FaultTest, FaultsInCreationAndDestructionAreContainedToo) {
  Entity tmpl("t");
  Probe& p = tmpl.AddComponent<Probe>();
  // act is copied into the clone like the other fields, which is how the clone's hooks come to
  // throw.
  p.act = [](Probe&, const std::string& moment) {
    if (moment == "created" || moment == "destroyed") throw Fault(moment + " went wrong");
  };
  // The exception from "created" must not escape from Clone, which still returns the finished
  // entity.
  Entity& clone = scene->Clone(tmpl);
  EXPECT_TRUE(clone.GetComponent<Probe>()->IsActiveAndEnabled());  // enabled after a failed creation
  scene->Destroy(clone);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("Probe on \"t\" during created: created went wrong",
                               "Probe on \"t\" during destroyed: destroyed went wrong"));
}

// A call that breaks its precondition is ignored with one line naming the
// component, entity and operation that made it.
struct Misuse {
  // Printed for the case by PrintTo.
  const char* name;
  // Called from the mover's frame tick, so the expected line begins with the mover even when the
  // call concerns the child.
  std::function<void(Probe& mover, Entity& child)> call;
  // The complete log line, compared as a whole.
  const char* line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Misuse; without it a failing case would be printed as raw bytes.
void PrintTo(const Misuse& m, std::ostream* os) { *os << m.name; }

class MisuseTest : public FaultTest, public ::testing::WithParamInterface<Misuse> {};

TEST_P(MisuseTest, IsOneLineAndTheGameGoesOn) {
  Probe& mover = Add("mover");
  Entity& child = mover.GetEntity().CreateChild("child");
  mover.act = [&](Probe& self, const std::string& moment) {
    // Limited to the first frame, so exactly one line is expected while the second frame shows
    // that the game goes on.
    if (moment == "frame" && self.frames == 1) GetParam().call(self, child);
  };
  Frames(2);
  EXPECT_THAT(log, ElementsAre(GetParam().line));
  EXPECT_EQ(mover.lateFrames, 2);
}

INSTANTIATE_TEST_SUITE_P(
    , MisuseTest,
    ::testing::Values(
        Misuse{"SetParentUnderItsOwnChild", [](Probe& m, Entity& child) { m.GetEntity().SetParent(&child); },
               "Probe on \"mover\" during frame tick: SetParent: \"mover\" cannot move under itself or its "
               "descendant \"mover/child\""},
        Misuse{"SetParentUnderItself", [](Probe&, Entity& child) { child.SetParent(&child); },
               "Probe on \"mover\" during frame tick: SetParent: \"mover/child\" cannot move under itself or its "
               "descendant \"mover/child\""},
        Misuse{"DestroyAnEntityTwice",
               [](Probe& m, Entity& child) {
                 m.GetScene().Destroy(child);
                 // The child is only marked at this point and not yet freed, so the message can
                 // still give its path.
                 m.GetScene().Destroy(child);
               },
               "Probe on \"mover\" during frame tick: Destroy: \"mover/child\" is already destroyed"},
        Misuse{"DestroyAComponentTwice",
               [](Probe& m, Entity& child) {
                 // A component's message gives its type and the path of its entity, since it has
                 // no path of its own.
                 Probe& extra = child.AddComponent<Probe>();
                 m.GetScene().Destroy(extra);
                 m.GetScene().Destroy(extra);
               },
               "Probe on \"mover\" during frame tick: Destroy: Probe of \"mover/child\" is already destroyed"},
        Misuse{"SiblingIndexPastTheLast", [](Probe&, Entity& child) { child.SetSiblingIndex(3); },
               "Probe on \"mover\" during frame tick: SetSiblingIndex: \"mover/child\" has no sibling index 3 (0 "
               "to 0); it goes to the nearest end"},
        Misuse{"SiblingIndexBelowZero", [](Probe&, Entity& child) { child.SetSiblingIndex(-1); },
               "Probe on \"mover\" during frame tick: SetSiblingIndex: \"mover/child\" has no sibling index -1 "
               "(0 to 0); it goes to the nearest end"}),
    testing_support::CaseName());

TEST_F(FaultTest, AMisuseOutsideAnyOperationIsNamedAfterTheScene) {
  Entity& stage = scene->CreateEntity("Stage");
  Entity& level = stage.CreateChild("Level");
  // No hook is running here, so the line names the scene "Test" in place of a component.
  stage.SetParent(&level);
  EXPECT_EQ(stage.Parent(), nullptr);
  EXPECT_THAT(log, ElementsAre("scene on \"Test\" during SetParent: \"Stage\" cannot move under itself or its "
                               "descendant \"Stage/Level\""));
}

TEST_F(FaultTest, ComponentsOfTemplatesHaveNoScene) {
  Entity tmpl("t");
  Probe& p = tmpl.AddComponent<Probe>();
  try {
    p.GetScene();
    // Reached only if GetScene returned, which would otherwise pass unnoticed.
    FAIL();
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "Probe is not in a scene");
  }
  EXPECT_THROW(p.StartRoutine(Routine{}), Fault);
  EXPECT_THROW(tmpl.RequireComponent<EarlyProbe>(), Fault);
  tmpl.SendMessage("Ping");  // nothing to deliver in a template: nothing happens
  EXPECT_TRUE(p.received.empty());
  // A template has no frame end to wait for: the component is gone from the list at once.
  tmpl.RemoveComponent(p);
  EXPECT_TRUE(tmpl.Components().empty());
}

}  // namespace
}  // namespace tg::test
