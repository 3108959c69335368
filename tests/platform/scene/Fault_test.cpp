// Faults of the authored data end the running operation with one log line;
// the next frame runs.
#include <gmock/gmock.h>

#include "SceneFixture.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;

class FaultTest : public SceneTest {};

TEST_F(FaultTest, AFaultAtAHookBoundaryIsOneLineAndTheGameGoesOn) {
  Entity& stage = scene->CreateEntity("Stage");
  Probe& broken = Add("LevelInstance", &stage);
  Probe& other = Add("other");
  broken.act = [&](Probe& self, const std::string& moment) {
    if (moment == "frame") self.GetEntity().Require("pickups");
    if (moment == "late frame") (void)self.target->Name();
    if (moment == "started") throw std::runtime_error("bad value");
  };
  Frames(2);
  EXPECT_THAT(log, ElementsAre("Probe on \"Stage/LevelInstance\" during started: bad value",
                               "Probe on \"Stage/LevelInstance\" during frame tick: \"Stage/LevelInstance\" has no "
                               "child \"pickups\"",
                               "Probe on \"Stage/LevelInstance\" during late frame tick: reference not set",
                               "Probe on \"Stage/LevelInstance\" during frame tick: \"Stage/LevelInstance\" has no "
                               "child \"pickups\"",
                               "Probe on \"Stage/LevelInstance\" during late frame tick: reference not set"));
  EXPECT_EQ(broken.frames, 2);
  EXPECT_EQ(other.frames, 2);
  EXPECT_EQ(other.lateFrames, 2);
}

TEST_F(FaultTest, FaultsInCreationAndDestructionAreContainedToo) {
  Entity tmpl("t");
  Probe& p = tmpl.AddComponent<Probe>();
  p.act = [](Probe&, const std::string& moment) {
    if (moment == "created" || moment == "destroyed") throw Fault(moment + " went wrong");
  };
  Entity& clone = scene->Clone(tmpl);
  EXPECT_TRUE(clone.GetComponent<Probe>()->IsActiveAndEnabled());  // enabled after a failed creation
  scene->Destroy(clone);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("Probe on \"t\" during created: created went wrong",
                               "Probe on \"t\" during destroyed: destroyed went wrong"));
}

TEST_F(FaultTest, ComponentsOfTemplatesHaveNoScene) {
  Entity tmpl("t");
  Probe& p = tmpl.AddComponent<Probe>();
  try {
    p.GetScene();
    FAIL();
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "Probe is not in a scene");
  }
  EXPECT_THROW(p.StartRoutine(Routine{}), Fault);
  EXPECT_THROW(tmpl.RequireComponent<EarlyProbe>(), Fault);
  tmpl.SendMessage("Ping");  // nothing to deliver in a template: nothing happens
  EXPECT_TRUE(p.received.empty());
  tmpl.RemoveComponent(p);
  EXPECT_TRUE(tmpl.Components().empty());
}

}  // namespace
}  // namespace tg::test
