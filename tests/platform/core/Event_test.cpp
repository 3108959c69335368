/*
 * Checks how an event keeps its subscribers and whom it calls when raised, above all when the list
 * changes during a raise or a subscriber has been freed. Listeners append a line to one shared
 * list, so a single comparison covers who was called, in which order and with what value. The
 * fixture empties that list before each test. A subscription is an object together with a method,
 * and adding, removing and raising all work on that pair.
 */
#include "platform/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tg {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> calls;

// Can be told from Plain by its Object base, which the tests with freed subscribers rely on.
struct Listener : Object {
  std::string name;
  // Needed only by Leave, and must be set before Leave is called.
  Event<int>* event = nullptr;
  explicit Listener(std::string n) : name(std::move(n)) {}
  void OnValue(int v) { calls.push_back(name + " " + std::to_string(v)); }
  void Twice(int v) { calls.push_back(name + " twice " + std::to_string(v)); }
  void Leave(int v) {
    calls.push_back(name + " leaves " + std::to_string(v));
    event->Remove(this, &Listener::Leave);
  }
};

// A subscriber that is not an engine object at all.
struct Plain {
  int sum = 0;
  void Add(int v) { sum += v; }
};

class EventTest : public ::testing::Test {
 protected:
  EventTest() { calls.clear(); }
  Event<int> event;
};

TEST_F(EventTest, RaisingWithNoSubscribersDoesNothing) {
  event.Raise(1);
  EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventTest, SubscribersAreKeptByObjectAndMethodIdentity) {
  Listener a("a"), b("b");
  event.Add(&a, &Listener::OnValue);
  event.Add(&a, &Listener::OnValue);  // once only
  event.Add(&a, &Listener::Twice);    // another method is another subscriber
  event.Add(&b, &Listener::OnValue);
  event.Raise(1);
  // Calls follow the order of adding, and the repeated subscription of a runs once.
  EXPECT_THAT(calls, ElementsAre("a 1", "a twice 1", "b 1"));

  calls.clear();
  event.Remove(&a, &Listener::OnValue);
  event.Remove(&b, &Listener::Twice);  // never added: nothing happens
  event.Raise(2);
  EXPECT_THAT(calls, ElementsAre("a twice 2", "b 2"));

  Plain p;
  // A separate event, so the listeners above take no part in these raises.
  Event<int> plain;
  plain.Add(&p, &Plain::Add);
  plain.Raise(4);
  plain.Raise(5);
  EXPECT_EQ(p.sum, 9);
}

TEST_F(EventTest, AHandlerMayUnsubscribeItselfWhileRaised) {
  Listener a("a"), b("b"), c("c");
  b.event = &event;
  event.Add(&a, &Listener::OnValue);
  event.Add(&b, &Listener::Leave);
  event.Add(&c, &Listener::OnValue);
  event.Raise(1);
  // c must still be called although b left the list during this raise. A loop that erased b on the
  // spot and then moved on would skip it.
  EXPECT_THAT(calls, ElementsAre("a 1", "b leaves 1", "c 1"));
  calls.clear();
  event.Raise(2);
  EXPECT_THAT(calls, ElementsAre("a 2", "c 2"));
}

TEST_F(EventTest, ASubscriberRemovedByAnEarlierHandlerIsNotCalled) {
  struct Remover : Object {
    Event<int>* event;
    Listener* victim;
    void Fire(int) { event->Remove(victim, &Listener::OnValue); }
  };
  Listener victim("victim");
  Remover r;
  r.event = &event;
  r.victim = &victim;
  // Added ahead of the victim on purpose: the removal has to happen earlier in the same raise that
  // would have reached it.
  event.Add(&r, &Remover::Fire);
  event.Add(&victim, &Listener::OnValue);
  event.Raise(1);
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(EventTest, AFreedSubscriberIsSkippedAndDropped) {
  auto gone = std::make_unique<Listener>("gone");
  Listener kept("kept");
  event.Add(gone.get(), &Listener::OnValue);
  event.Add(&kept, &Listener::OnValue);
  // Freed without unsubscribing, so the event still holds an entry for it when raised.
  gone.reset();
  event.Raise(3);
  EXPECT_THAT(calls, ElementsAre("kept 3"));
  // Two were added; after the raise the entry of the freed one no longer counts.
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, ANewObjectAtAFreedSubscribersAddressCanSubscribe) {
  // Objects are often allocated where a freed one was; the stale entry must
  // not be mistaken for the new subscriber.
  alignas(Listener) unsigned char storage[sizeof(Listener)];
  // Placement new puts both listeners at the same address in turn, which ordinary allocation could
  // not guarantee.
  auto* first = new (storage) Listener("first");
  event.Add(first, &Listener::OnValue);
  first->~Listener();
  auto* second = new (storage) Listener("second");
  // Object address and method both match the stale entry. If Add compared only those, it would
  // take this for a duplicate and ignore it.
  event.Add(second, &Listener::OnValue);
  event.Raise(7);
  EXPECT_THAT(calls, ElementsAre("second 7"));
  // Objects built in raw storage are not destroyed automatically, so the destructor is called by
  // hand.
  second->~Listener();
}

TEST_F(EventTest, ACopyHasNoSubscribers) {
  Listener a("a");
  event.Add(&a, &Listener::OnValue);
  // Copying the event leaves the subscriptions behind: the copy calls nobody, while the original
  // keeps its one subscriber.
  Event<int> copy = event;
  copy.Raise(1);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
}  // namespace tg
