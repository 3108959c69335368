/*
 * Moves, resizes, disables and relayers trigger volumes and the bodies inside them, then compares
 * the lines their listeners recorded. SetUp does not tick, so the box starts apart from the volume
 * at x = -3 and a test's first tick is the first to see an overlap. Event lists build up over a
 * whole test unless it clears them, which is why later counts include earlier enters.
 */
#include "PhysicsSceneFixture.h"

namespace tg::test {
namespace {

// Hears only the beginning of an overlap.
class EnterListener : public Component {
  TG_COMPONENT(EnterListener)
 public:
  std::vector<std::string> events;
  void OnTriggerEnter(Collider& o) override { events.push_back("enter " + o.GetEntity().Name()); }
};
void EnterListener::Describe(TypeBuilder<EnterListener>& t) { t.Name("EnterListener"); }

// Adds the stays without a description of its own: its type is still the
// base's, which does not hear them.
class EnterAndStayListener : public EnterListener {
 public:
  void OnTriggerStay(Collider& o) override { events.push_back("stay " + o.GetEntity().Name()); }
};

class SceneTriggers : public PhysicsSceneTest {
 protected:
  // A kinematic 1x1x1 box and a 2x2x2 static trigger volume at the origin,
  // each with a listener.
  void SetUp() override {
    Entity& v = StaticBox("volume", Vec3(0), Vec3(2), true);
    volume = &v.AddComponent<Listener>();
    Entity& m = Make("mover", Vec3(-3, 0, 0));
    // Being kinematic, the box is not pulled down by gravity and stays where a test puts it.
    m.AddComponent<Rigidbody>().isKinematic = true;
    m.AddComponent<BoxCollider>().size = Vec3(1);
    mover = &m.AddComponent<Listener>();
    moverEntity = &m;
  }
  Listener* volume = nullptr;
  Listener* mover = nullptr;
  Entity* moverEntity = nullptr;
};

TEST_F(SceneTriggers, KinematicBoxThroughStaticTriggerEntersStaysAndExits) {
  for (int k = 0; k < 60; ++k) {
    // The half sizes are 1 and 0.5, so the two overlap while |x| < 1.5. At k = 14 x is -1.55 and
    // at k = 15 it is -1.45, the enter; at k = 44 it is 1.45 and at k = 45 it is 1.55, the exit.
    // The odd 0.05 keeps every position away from exact touching.
    moverEntity->SetPosition(Vec3(-2.95f + 0.1f * static_cast<float>(k), 0, 0));
    volume->events.clear();
    mover->events.clear();
    Ticks(1);
    std::vector<std::string> expected;
    // The tick that starts an overlap reports a stay as well as the enter, while the tick that
    // ends it reports the exit alone.
    if (k == 15) expected = {"enter mover", "stay mover"};
    else if (k > 15 && k < 45) expected = {"stay mover"};
    else if (k == 45) expected = {"exit mover"};
    EXPECT_EQ(volume->events, expected) << "tick " << k;
    ASSERT_EQ(mover->events.size(), expected.size()) << "tick " << k;
    // The mover must hear the same verbs in the same order, with the other entity's name: "enter
    // mover" becomes "enter volume".
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(mover->events[i], expected[i].substr(0, expected[i].find(' ')) + " volume");
  }
}

TEST_F(SceneTriggers, NoExitWhenTheOtherIsDestroyedOrDisabled) {
  moverEntity->SetPosition(Vec3(0));
  Ticks(1);
  ASSERT_EQ(volume->Count("enter"), 1);
  scene->Destroy(*moverEntity);
  Ticks(5);
  EXPECT_EQ(volume->Count("exit"), 0);

  Entity& other = Make("other", Vec3(0));
  other.AddComponent<Rigidbody>().isKinematic = true;
  auto& box = other.AddComponent<BoxCollider>();
  Ticks(1);
  // This is the second enter in the same list, after the one from the destroyed mover.
  EXPECT_EQ(volume->Count("enter"), 2);
  // The collider is disabled while still inside, so moving the entity away afterwards must not
  // produce a late exit.
  box.SetEnabled(false);
  other.SetPosition(Vec3(10, 0, 0));
  Ticks(3);
  EXPECT_EQ(volume->Count("exit"), 0);
}

TEST_F(SceneTriggers, NoExitWhenTheTriggerEntityIsDeactivated) {
  moverEntity->SetPosition(Vec3(0));
  Ticks(2);
  volume->GetEntity().SetActive(false);
  Ticks(2);
  EXPECT_EQ(mover->Count("exit"), 0);
  volume->GetEntity().SetActive(true);
  Ticks(1);
  // Deactivation forgot the overlap without an exit, so the box, which never moved, is met as new
  // once the volume is active again.
  EXPECT_EQ(mover->Count("enter"), 2);
}

TEST_F(SceneTriggers, GrowingTheRadiusAtRunTimeStartsAnOverlap) {
  Entity& w = Make("weapon", Vec3(0, 0, 5));
  w.AddComponent<Rigidbody>().isKinematic = true;
  auto& sphere = w.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  // From z = 5 a radius of 1 reaches down to z = 4, short of the volume's face at z = 1.
  sphere.radius = 1;
  auto& heard = w.AddComponent<Listener>();
  Ticks(2);
  EXPECT_EQ(heard.Count("enter"), 0);
  // The sphere now reaches z = 0.5 and enters the volume. The mover stays out of it: its nearest
  // corner edge is about 5.1 units away.
  sphere.radius = 4.5f;
  Ticks(1);
  EXPECT_EQ(heard.Count("enter volume"), 1);
}

TEST_F(SceneTriggers, SwitchingToSolidEndsTheOverlapAndGivesContactsInstead) {
  moverEntity->SetPosition(Vec3(0));
  Ticks(1);
  // The boxes keep overlapping throughout; only the kind of pair changes, so one tick has to bring
  // both the exit and the contact.
  volume->GetEntity().GetComponent<BoxCollider>()->isTrigger = false;
  Ticks(1);
  EXPECT_EQ(volume->Count("exit mover"), 1);
  EXPECT_EQ(volume->Count("contact mover"), 1);
}

TEST_F(SceneTriggers, AnEntityThatChangesLayerInsideTheVolumeIsMetAgain) {
  moverEntity->SetPosition(Vec3(0));
  Ticks(2);
  volume->events.clear();
  mover->events.clear();
  // The layer change restarts the overlap within a single tick: exit, enter and the stay that goes
  // with an enter, heard on both sides.
  moverEntity->SetLayer(8);
  Ticks(1);
  EXPECT_EQ(volume->events, (std::vector<std::string>{"exit mover", "enter mover", "stay mover"}));
  EXPECT_EQ(mover->events, (std::vector<std::string>{"exit volume", "enter volume", "stay volume"}));
}

TEST_F(SceneTriggers, EachClassHearsTheReportsItOverridesAndADerivedClassHearsItsOwn) {
  auto& enterOnly = moverEntity->AddComponent<EnterListener>();
  auto& derived = moverEntity->AddComponent<EnterAndStayListener>();
  moverEntity->SetPosition(Vec3(0));
  Ticks(2);
  EXPECT_EQ(enterOnly.events, std::vector<std::string>{"enter volume"});
  // Two ticks give one enter and two stays. The derived listener hears the stays although its
  // described type is the base's, so what counts is the override in the actual class.
  EXPECT_EQ(derived.events, (std::vector<std::string>{"enter volume", "stay volume", "stay volume"}));
  EXPECT_EQ(mover->events, (std::vector<std::string>{"enter volume", "stay volume", "stay volume"}));
}

}  // namespace
}  // namespace tg::test
