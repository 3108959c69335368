/*
 * Feeds pointer, key, virtual button and scroll events into an Input and reads back what a frame
 * shows of them. Events are queued first and stay invisible until BeginFrame takes them in, so the
 * tests follow the order queue, BeginFrame, read. The fixture's Log captures lines as well, which
 * lets tests assert what a query did or did not log. The last test needs no Input and covers the
 * conversions between enum values and names.
 */
#include "platform/input/Input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace tg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The three answers for one pointer or key, compared as a unit so that a mismatch prints down,
// held and up together. The stream operator sits in the same namespace because GoogleTest finds it
// there by argument-dependent lookup.
struct Edges {
  bool down, held, up;
  bool operator==(const Edges&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Edges& e) {
  return out << "{down " << e.down << ", held " << e.held << ", up " << e.up << "}";
}

class InputTest : public ::testing::Test {
 protected:
  // The body runs after both members are built, so anything logged during Input's own construction
  // would not be captured.
  InputTest() {
    log.SetEchoToStderr(false);
    log.StartCapture();
  }
  Edges Pointer() const { return {input.GetPointerDown(), input.GetPointer(), input.GetPointerUp()}; }
  Edges KeyEdges(Key key) const { return {input.GetKeyDown(key), input.GetKey(key), input.GetKeyUp(key)}; }

  // Must stay declared before input: members are built in declaration order, and input takes log
  // in its initializer.
  Log log;
  Input input{log};
};

TEST_F(InputTest, PointerEdgesLastOneFrameAndHoldLastsUntilRelease) {
  EXPECT_EQ(Pointer(), (Edges{false, false, false}));
  input.QueuePointerDown({100, 200});
  EXPECT_EQ(Pointer(), (Edges{false, false, false})) << "queued events wait for the next frame";
  input.BeginFrame();
  EXPECT_EQ(Pointer(), (Edges{true, true, false}));
  input.BeginFrame();
  EXPECT_EQ(Pointer(), (Edges{false, true, false}));
  input.QueuePointerUp();
  input.BeginFrame();
  EXPECT_EQ(Pointer(), (Edges{false, false, true}));
  input.BeginFrame();
  EXPECT_EQ(Pointer(), (Edges{false, false, false}));
}

// Down and up record transitions crossed during the frame, while held is the state after the last
// event. A key and the pointer get the same sequence, so one expected value serves both.
TEST_F(InputTest, EventsWithinOneFrameGiveEveryEdgeTheyCross) {
  struct Case {
    const char* name;
    bool heldBefore;
    std::vector<bool> presses;  // true = down, false = up, in order
    Edges expected;
  };
  // For "release and press again" the state starts held, the up and the down each cross an edge,
  // and it ends held, so all three are true. A second press while held changes nothing, so it
  // gives no down edge.
  const Case cases[] = {
      {"tap within a frame", false, {true, false}, {true, false, true}},
      {"release and press again", true, {false, true}, {true, true, true}},
      {"second press while held", true, {true}, {false, true, false}},
      {"release while not held", false, {false}, {false, false, false}},
      {"press, release, press", false, {true, false, true}, {true, true, true}},
  };
  for (const Case& c : cases) {
    // A new Input per case keeps held state from leaking into the next one.
    Input fresh(log);
    if (c.heldBefore) {
      fresh.QueuePointerDown({0, 0});
      fresh.QueueKey(Key::LeftShift, true);
      // Ends the setup in a frame of its own, so its down edge is gone by the time the case's
      // events are read.
      fresh.BeginFrame();
    }
    for (bool down : c.presses) {
      if (down) {
        fresh.QueuePointerDown({1, 1});
      } else {
        fresh.QueuePointerUp();
      }
      fresh.QueueKey(Key::LeftShift, down);
    }
    fresh.BeginFrame();
    EXPECT_EQ((Edges{fresh.GetPointerDown(), fresh.GetPointer(), fresh.GetPointerUp()}), c.expected) << c.name;
    EXPECT_EQ((Edges{fresh.GetKeyDown(Key::LeftShift), fresh.GetKey(Key::LeftShift), fresh.GetKeyUp(Key::LeftShift)}),
              c.expected)
        << c.name;
  }
}

TEST_F(InputTest, PointerPositionIsPixelsFromTheTopLeftAndStaysAfterRelease) {
  input.QueuePointerMove({10, 20});
  input.BeginFrame();
  EXPECT_EQ(input.PointerPosition(), Vec2(10, 20)) << "hover moves the pointer too";
  input.QueuePointerDown({540, 1800});
  input.QueuePointerMove({500, 1700});
  input.BeginFrame();
  EXPECT_EQ(input.PointerPosition(), Vec2(500, 1700)) << "last event of the frame wins";
  input.QueuePointerUp();
  input.BeginFrame();
  EXPECT_EQ(input.PointerPosition(), Vec2(500, 1700));
}

TEST_F(InputTest, KeysAreIndependent) {
  input.QueueKey(Key::F3, true);
  input.QueueKey(Key::T, true);
  input.BeginFrame();
  // F3 gets no event in this second frame, so it stays held without an edge, while T and U show
  // their own changes.
  input.QueueKey(Key::T, false);
  input.QueueKey(Key::U, true);
  input.BeginFrame();
  EXPECT_EQ(KeyEdges(Key::F3), (Edges{false, true, false}));
  EXPECT_EQ(KeyEdges(Key::T), (Edges{false, false, true}));
  EXPECT_EQ(KeyEdges(Key::U), (Edges{true, true, false}));
  EXPECT_EQ(KeyEdges(Key::F5), (Edges{false, false, false}));
}

TEST_F(InputTest, Fire1FollowsItsButtonAndThePointerFire2OnlyItsButton) {
  EXPECT_FALSE(input.GetButton("Fire1"));
  EXPECT_EQ(input.GetAxis("Fire2"), 0.0f);

  input.QueuePointerDown({5, 5});
  input.BeginFrame();
  EXPECT_TRUE(input.GetButton("Fire1"));
  EXPECT_FALSE(input.GetButton("Fire2"));

  // Fire1 passes from the pointer to its button within one frame. It has two sources and stays
  // held as long as one of them is down.
  input.QueueButton(VirtualButton::Fire1, true);
  input.QueuePointerUp();
  input.QueueButton(VirtualButton::Fire2, true);
  input.BeginFrame();
  EXPECT_TRUE(input.GetButton("Fire1")) << "still held by its own button";
  EXPECT_EQ(input.GetAxis("Fire2"), 1.0f);
  EXPECT_EQ(input.GetAxis("Fire1"), 1.0f);

  input.QueueButton(VirtualButton::Fire1, false);
  input.QueueButton(VirtualButton::Fire2, false);
  input.BeginFrame();
  EXPECT_FALSE(input.GetButton("Fire1"));
  EXPECT_EQ(input.GetAxis("Fire2"), 0.0f);
  EXPECT_THAT(log.TakeCaptured(), IsEmpty());
}

TEST_F(InputTest, UnknownButtonNameReadsReleasedAndIsLoggedOnce) {
  // Holds a real button, so the false for "Jump" can't come from nothing being pressed at all.
  input.QueueButton(VirtualButton::Fire1, true);
  input.BeginFrame();
  EXPECT_FALSE(input.GetButton("Jump"));
  EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
  EXPECT_FALSE(input.GetButton("Jump"));
  // Three queries through two different methods leave a single line, so the once-per-name rule
  // spans GetButton and GetAxis.
  EXPECT_THAT(log.TakeCaptured(), ElementsAre(HasSubstr("\"Jump\"")));
}

TEST_F(InputTest, ScrollAddsUpWithinAFrameAndResetsNextFrame) {
  input.QueueScroll(1);
  input.QueueScroll(0.5f);
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.ScrollDelta(), 1.5f);
  input.BeginFrame();
  EXPECT_EQ(input.ScrollDelta(), 0.0f);
}

TEST(InputNames, EveryKeyAndButtonNameRoundTripsIgnoringCase) {
  // The cast from int relies on the enum values running from 0 to Count - 1 without gaps.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const Key key = static_cast<Key>(i);
    ASSERT_FALSE(KeyName(key).empty());
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  for (int i = 0; i < static_cast<int>(VirtualButton::Count); ++i) {
    const auto button = static_cast<VirtualButton>(i);
    EXPECT_EQ(VirtualButtonFromName(VirtualButtonName(button)), button);
  }
  EXPECT_EQ(KeyFromName("F12"), Key::F12);
  EXPECT_EQ(KeyFromName("leftshift"), Key::LeftShift);
  EXPECT_EQ(KeyFromName("t"), Key::T);
  // Names that match no key, the empty one included, give nullopt instead of some default key.
  EXPECT_EQ(KeyFromName("F13"), std::nullopt);
  EXPECT_EQ(KeyFromName(""), std::nullopt);
  EXPECT_EQ(VirtualButtonFromName("fire2"), VirtualButton::Fire2);
  EXPECT_EQ(VirtualButtonFromName("Fire3"), std::nullopt);
}

}  // namespace
}  // namespace tg
