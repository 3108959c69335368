// Scene systems run in the order their types declare, in every phase,
// whatever order they were made in.
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "support/CaseName.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;

// Writes every phase it is called in into the journal ("<name> <phase>").
template <SystemOrder Order>
class PhaseProbe : public SceneSystem {
 public:
  // The order is a constant of the type, so two systems with different orders must be different
  // types. That is why the probe is a template over it.
  static constexpr SystemOrder kOrder = Order;
  explicit PhaseProbe(Scene&) {}
  void PhysicsStep() override { Meet("physics step"); }
  void TweenPhase(float, float) override { Meet("tween phase"); }
  void RenderPhase() override { Meet("render phase"); }
  void EndOfFramePhase() override { Meet("end of frame"); }

  // Set by `Make` after the scene has constructed the system, because the constructor receives
  // nothing but the scene.
  std::string name = "system";
  // Called after the phase is written down, with the phase's name.
  std::function<void(const std::string&)> act;

 private:
  // The entry is written before `act` runs, so whatever `act` sets off, such as making another
  // system, appears in the journal after the phase that caused it.
  void Meet(const std::string& phase) {
    Journal().push_back(name + " " + phase);
    if (act) act(phase);
  }
};
using EarlySystem = PhaseProbe<SystemOrder::Physics>;
using MiddleSystem = PhaseProbe<SystemOrder::Tweens>;
using LateSystem = PhaseProbe<SystemOrder::UiLayout>;

class SystemOrderTest : public SceneTest {
 protected:
  // Lets the scene create and own the system, then labels it. The returned reference is good for
  // as long as the scene keeps the system.
  template <class T>
  T& Make(const std::string& name) {
    T& system = scene->System<T>();
    system.name = name;
    return system;
  }
  // One frame of exactly one physics tick.
  void OneTickFrame() {
    // Clearing first limits the journal to this one frame, and a frame exactly one fixed tick long
    // gives each system a single physics step.
    Journal().clear();
    engine.Frame(kFixedTick);
  }
};

struct MakingOrder {
  const char* name;
  bool earlyFirst;
};

// Found by googletest through argument-dependent lookup; failure messages then show the case's
// name instead of raw bytes.
void PrintTo(const MakingOrder& m, std::ostream* os) { *os << m.name; }

class SystemsMadeInAnyOrder : public SystemOrderTest, public ::testing::WithParamInterface<MakingOrder> {};

// The same expected list serves both cases, which is the point: creation order must leave no
// trace. Phases form the outer order and systems the inner one.
TEST_P(SystemsMadeInAnyOrder, RunInTheirDeclaredOrderInEveryPhase) {
  if (GetParam().earlyFirst) {
    Make<EarlySystem>("early");
    Make<LateSystem>("late");
  } else {
    Make<LateSystem>("late");
    Make<EarlySystem>("early");
  }
  OneTickFrame();
  EXPECT_THAT(Journal(), ElementsAre("early physics step", "late physics step", "early tween phase",
                                     "late tween phase", "early render phase", "late render phase",
                                     "early end of frame", "late end of frame"));
}

INSTANTIATE_TEST_SUITE_P(, SystemsMadeInAnyOrder,
                         ::testing::Values(MakingOrder{"EarlyOneMadeFirst", true}, MakingOrder{"LateOneMadeFirst", false}),
                         testing_support::CaseName());

TEST_F(SystemOrderTest, ASystemMadeDuringAPhaseJoinsInItsPlaceAndNoneRunsTwice) {
  MiddleSystem& middle = Make<MiddleSystem>("middle");
  middle.act = [this](const std::string& phase) {
    // `act` is called in every phase; without this check the two systems would already be made in
    // the physics step.
    if (phase != "tween phase") return;
    Make<EarlySystem>("early");  // its place has passed in this phase
    Make<LateSystem>("late");    // its place is still to come
  };
  OneTickFrame();
  // The early system is inserted in front of the one now running and has to wait for the render
  // phase, while the late one still gets this tween phase. Neither has a physics step, since that
  // phase was over. The middle system appears once per phase although its position has shifted.
  EXPECT_THAT(Journal(), ElementsAre("middle physics step", "middle tween phase", "late tween phase",
                                     "early render phase", "middle render phase", "late render phase",
                                     "early end of frame", "middle end of frame", "late end of frame"));
}

TEST_F(SystemOrderTest, SystemsOfOneOrderRunInTheOrderTheyWereMade) {
  // A subclass is a new type with the same inherited `kOrder`, which gives the scene two separate
  // systems that tie.
  class Second : public PhaseProbe<SystemOrder::Tweens> {
    using PhaseProbe::PhaseProbe;
  };
  Make<MiddleSystem>("first");
  Make<Second>("second");
  OneTickFrame();
  // With equal orders, creation order decides, and it does so the same way in every phase.
  EXPECT_THAT(Journal(), ElementsAre("first physics step", "second physics step", "first tween phase",
                                     "second tween phase", "first render phase", "second render phase",
                                     "first end of frame", "second end of frame"));
}

}  // namespace
}  // namespace tg::test
