/*
 * Exercises references that do not own their object: the owner is a unique_ptr or the stack, and
 * freeing the object must turn the references to it absent. Using an absent reference must throw a
 * Fault, while comparing one stays allowed and goes by identity.
 */
#include "platform/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace tg {
namespace {

struct Thing : Object {
  int value = 5;
};
struct Special : Thing {};

TEST(Ref, TestsAbsentOnceTheObjectIsFreed) {
  auto thing = std::make_unique<Thing>();
  Ref<Thing> ref = thing.get();
  Ref<Thing> copy = ref;
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref.Get(), thing.get());
  EXPECT_EQ(ref->value, 5);
  EXPECT_TRUE(Object::IsAlive(thing->Id()));

  // The id is copied out first, because the object cannot be asked for it after the reset.
  ObjectId id = thing->Id();
  thing.reset();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(copy);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(Object::IsAlive(id));
  EXPECT_TRUE(ref == copy);  // identity is kept
}

TEST(Ref, AnObjectInTheFreedSlotIsNotTheOldOne) {
  auto first = std::make_unique<Thing>();
  Ref<Thing> ref = first.get();
  ObjectId old = first->Id();
  first.reset();
  auto second = std::make_unique<Thing>();  // likely reuses the slot
  // If the slot is reused, only the id can tell the two objects apart; without reuse both checks
  // hold as well.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(second->Id() == old);
}

TEST(Ref, UsingAnAbsentRefIsAFault) {
  Ref<Thing> unset;
  try {
    (void)unset->value;
    FAIL() << "no fault";
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "reference not set");
  }
  // A reference that was set and then lost its object gives a different message from one that was
  // never set.
  auto thing = std::make_unique<Thing>();
  Ref<Thing> ref = thing.get();
  thing.reset();
  try {
    (void)(*ref).value;
    FAIL() << "no fault";
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "reference to a destroyed object");
  }
}

TEST(Ref, ConvertsToABaseAndComparesByIdentity) {
  Special s;
  Thing t;
  Ref<Special> special = &s;
  Ref<Thing> base = special;
  EXPECT_EQ(base.Get(), &s);
  EXPECT_TRUE(base == static_cast<Thing*>(&s));
  EXPECT_FALSE(base == Ref<Thing>(&t));
  base.Reset();
  EXPECT_FALSE(base);
  // Default construction and construction from null must give equal references.
  EXPECT_TRUE(Ref<Thing>() == Ref<Thing>(nullptr));
}

TEST(Object, ACopyIsANewObject) {
  Thing a;
  Thing b = a;
  EXPECT_FALSE(a.Id() == b.Id());
  ObjectId before = b.Id();
  b = a;  // assignment keeps the identity
  EXPECT_TRUE(b.Id() == before);
}

}  // namespace
}  // namespace tg
