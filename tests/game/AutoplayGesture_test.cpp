// The bot's finger: one queued event per frame, targets asked at their
// frame, a vanished target lifts the finger, a cancel never leaves it down.
#include "game/AutoplayGesture.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace tg {
namespace {

// Shares one Log and one Input between the gesture and the checks, so a test reads the pointer
// state just as the frame left it.
class AutoplayGestureTest : public ::testing::Test {
 protected:
  // One frame: the gesture queues, the input applies.
  bool Frame(AutoplayGesture& gesture) {
    // Step must come before BeginFrame: the gesture only queues its event, and the checks after
    // Frame() see it once BeginFrame has applied it.
    const bool acted = gesture.Step(input);
    input.BeginFrame();
    return acted;
  }

  Log log;
  // Built from log, so it must stay declared after it; members are constructed in declaration
  // order.
  Input input{log};
};

TEST_F(AutoplayGestureTest, ADragPressesHoldsFollowsTheMovingTargetAndReleases) {
  Vec2 slot{300, 400};
  AutoplayGesture drag;
  // One press, one held frame, two moves and one release make 1 + 1 + 2 + 1 = 5 acting frames, so
  // the sixth Frame() returns false.
  drag.Press([] { return std::optional<Vec2>(Vec2(10, 20)); }).Hold(1).Move([&] { return std::optional<Vec2>(slot); }, 2).Release();

  ASSERT_TRUE(Frame(drag));
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(10, 20));
  ASSERT_TRUE(Frame(drag));
  EXPECT_TRUE(input.GetPointer());
  EXPECT_EQ(input.PointerPosition(), Vec2(10, 20)) << "a hold stays put";
  ASSERT_TRUE(Frame(drag));
  EXPECT_EQ(input.PointerPosition(), Vec2(300, 400));
  slot = Vec2(320, 410);  // the camera moved
  ASSERT_TRUE(Frame(drag));
  EXPECT_EQ(input.PointerPosition(), Vec2(320, 410));
  EXPECT_FALSE(drag.Done());
  ASSERT_TRUE(Frame(drag));
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_TRUE(drag.Done());
  EXPECT_TRUE(drag.Completed());
  EXPECT_FALSE(Frame(drag));
}

TEST_F(AutoplayGestureTest, AVanishedTargetLiftsTheFingerAndEndsTheGesture) {
  bool shown = true;
  AutoplayGesture press;
  press.Press([] { return std::optional<Vec2>(Vec2(5, 5)); })
      .Move([&]() -> std::optional<Vec2> { return shown ? std::optional<Vec2>(Vec2(50, 50)) : std::nullopt; }, 3)
      .Release();
  Frame(press);
  Frame(press);
  // The press and the first of three moves have run by now. The third frame asks the target again,
  // gets nullopt and releases, which makes the gesture Done but not Completed.
  shown = false;
  Frame(press);
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_TRUE(press.Done());
  EXPECT_FALSE(press.Completed());
}

TEST_F(AutoplayGestureTest, CancelLiftsOnlyAFingerThatIsDown) {
  AutoplayGesture tap;
  tap.Press([] { return std::optional<Vec2>(Vec2(1, 1)); }).Release();
  Frame(tap);
  tap.Cancel(input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_TRUE(tap.Done());

  // The release edge lasts one frame, so GetPointerUp() turning false here shows that the second
  // Cancel queued no further release.
  tap.Cancel(input);
  input.BeginFrame();
  EXPECT_FALSE(input.GetPointerUp()) << "nothing was down";
}

}  // namespace
}  // namespace tg
