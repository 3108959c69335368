/*
 * Checks that a component sends a named message to an entity once after it starts, at once or
 * after a delay. Counter answers the message by counting, so a test reads off how often it
 * arrived.
 */
#include "presentation/MessageOnStart.h"

#include "PresentationWorld.h"

namespace tg::presentation_testing {
namespace {

class Counter : public Component {
  TG_COMPONENT(Counter)

 public:
  int calls = 0;
  void Count() { ++calls; }
};
// The text "Count" given here is what the tests put into the message field; it binds the name to
// the method.
void Counter::Describe(TypeBuilder<Counter>& t) { t.Name("Counter").Message("Count", &Counter::Count); }

TEST(MessageOnStartTest, CallsTheNamedOperationOnItsTargetOnceWhenStartedOrAfterItsDelay) {
  struct Case {
    float delay;
    float runFor;
    int expected;
  };
  // The third and fourth cases differ only in running time: 3 s after a 1 s delay must still give
  // one call, so the message does not repeat.
  for (Case c : {Case{0, 0.05f, 1}, Case{1, 0.5f, 0}, Case{1, 1.2f, 1}, Case{1, 3, 1}}) {
    PresentationWorld world;
    Entity& manager = world.Make("manager");
    Counter& counter = manager.AddComponent<Counter>();
    Entity& caller = world.Make("caller");
    auto& m = caller.AddComponent<MessageOnStart>();
    m.target = &manager;
    m.message = "Count";
    m.delay = c.delay;
    // The receiver is activated before the caller, so it is ready when an undelayed message goes
    // out.
    manager.SetActive(true);
    caller.SetActive(true);
    world.Run(c.runFor);
    EXPECT_EQ(counter.calls, c.expected) << "delay " << c.delay << " after " << c.runFor << " s";
  }
}

TEST(MessageOnStartTest, WithoutTargetItMessagesItsOwnEntityAndAnUnansweredMessageIsLogged) {
  PresentationWorld world;
  Entity& e = world.Make("self");
  Counter& counter = e.AddComponent<Counter>();
  e.AddComponent<MessageOnStart>().message = "Count";
  Entity& lost = world.Make("lost");
  lost.AddComponent<MessageOnStart>().message = "NoSuchOperation";
  e.SetActive(true);
  lost.SetActive(true);
  world.Frames(2);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_TRUE(world.Logged("\"NoSuchOperation\""));
}

}  // namespace
}  // namespace tg::presentation_testing
