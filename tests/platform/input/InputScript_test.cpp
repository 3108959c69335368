/*
 * Drives Input from a text script and checks what the game would see in each frame. A test parses
 * the script, then for each frame feeds the lines that are due and begins the frame; only after
 * that does it query the input. Names of UI elements and world entities become pixels through a
 * resolver, here a pair of tables. The reverse way is tested too: recorded events written as
 * script lines must read back unchanged. Warnings and parse errors are captured, so tests can
 * compare their exact number and text.
 */
#include "platform/input/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/PointResolver.h"
#include "platform/log/Log.h"

namespace tg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class TableResolver : public PointResolver {
 public:
  Vec2 ScreenSize() const override { return screen; }
  std::optional<Vec2> UiElementCenter(std::string_view name) const override { return Find(ui, name); }
  std::optional<Vec2> WorldEntityScreenPoint(std::string_view path) const override { return Find(world, path); }

  // Left open to change, because the fractions in a script are multiplied by this size; one test
  // sets a screen that divides unevenly.
  Vec2 screen{1080, 1920};
  // The transparent comparator lets find take a string_view without building a string first.
  std::map<std::string, Vec2, std::less<>> ui;
  std::map<std::string, Vec2, std::less<>> world;

 private:
  static std::optional<Vec2> Find(const std::map<std::string, Vec2, std::less<>>& table, std::string_view key) {
    const auto it = table.find(key);
    // An unknown name gives no value, which the script must treat as an event to skip.
    return it == table.end() ? std::nullopt : std::optional<Vec2>(it->second);
  }
};

class InputScriptTest : public ::testing::Test {
 protected:
  InputScriptTest() {
    // Warnings are expected in some tests, so they are kept for TakeCaptured instead of being
    // printed.
    log.SetEchoToStderr(false);
    log.StartCapture();
    resolver.ui["start_btn"] = {540, 1500};
    resolver.ui["item_Twin Cannon"] = {100, 1800};
    resolver.world["Player/slots/slot"] = {600, 900};
  }

  InputScript Parse(const std::string& text) {
    std::vector<std::string> errors;
    auto script = InputScript::Parse(text, "test.input", errors);
    // Checked before value() is called, so that a script that does not parse shows its error
    // messages first.
    EXPECT_THAT(errors, IsEmpty());
    return script.value();
  }
  // Feeds and begins frames first..last, as the app loop does.
  void RunFrames(InputScript& script, int64_t first, int64_t last) {
    for (int64_t frame = first; frame <= last; ++frame) {
      // Feeding has to come before BeginFrame: the tests expect the events of a frame to be
      // visible once that same frame has begun.
      script.Feed(frame, resolver, input, log);
      input.BeginFrame();
    }
  }

  // Declared before the input, which is constructed with it; members are initialised in the order
  // of declaration.
  Log log;
  Input input{log};
  TableResolver resolver;
};

TEST_F(InputScriptTest, EveryLineFormDrivesTheInput) {
  struct Case {
    const char* line;
    std::function<void(const Input&)> check;
  };
  // Each line is for frame 0 and is checked after that one frame. Names run to the end of the
  // line, so "item_Twin Cannon" may contain a space. The last case shows that leading blanks, tabs
  // and a carriage return at the end do no harm.
  const Case cases[] = {
      {"0 press 0.5 0.25",
       [](const Input& in) {
         EXPECT_TRUE(in.GetPointerDown());
         // Fractions are of the 1080 by 1920 screen: 0.5 * 1080 = 540 and 0.25 * 1920 = 480.
         EXPECT_EQ(in.PointerPosition(), Vec2(540, 480));
       }},
      {"0 move 0.1 1",
       [](const Input& in) {
         // Moving without a press sets the position but holds nothing down.
         EXPECT_FALSE(in.GetPointer());
         EXPECT_EQ(in.PointerPosition(), Vec2(108, 1920));
       }},
      {"0 release", [](const Input& in) { EXPECT_FALSE(in.GetPointerUp()) << "nothing was held"; }},
      {"0 press-ui start_btn",
       [](const Input& in) {
         EXPECT_TRUE(in.GetPointerDown());
         EXPECT_EQ(in.PointerPosition(), Vec2(540, 1500));
       }},
      {"0 move-ui item_Twin Cannon",
       [](const Input& in) {
         EXPECT_FALSE(in.GetPointerDown());
         EXPECT_EQ(in.PointerPosition(), Vec2(100, 1800));
       }},
      {"0 press-world Player/slots/slot",
       [](const Input& in) {
         EXPECT_TRUE(in.GetPointerDown());
         EXPECT_EQ(in.PointerPosition(), Vec2(600, 900));
       }},
      {"0 move-world Player/slots/slot", [](const Input& in) { EXPECT_EQ(in.PointerPosition(), Vec2(600, 900)); }},
      {"0 key F3 down", [](const Input& in) { EXPECT_TRUE(in.GetKeyDown(Key::F3)); }},
      {"0 key LeftShift down", [](const Input& in) { EXPECT_TRUE(in.GetKey(Key::LeftShift)); }},
      {"0 key F12 up", [](const Input& in) { EXPECT_FALSE(in.GetKeyUp(Key::F12)) << "was not down"; }},
      {"0 button Fire1 down", [](const Input& in) { EXPECT_TRUE(in.GetButton("Fire1")); }},
      {"0 button Fire2 down", [](const Input& in) { EXPECT_EQ(in.GetAxis("Fire2"), 1.0f); }},
      {"0 scroll -1.5", [](const Input& in) { EXPECT_EQ(in.ScrollDelta(), -1.5f); }},
      {"  0\tscroll   2  \r", [](const Input& in) { EXPECT_EQ(in.ScrollDelta(), 2.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new input for each case, since a press left over from one case would make the pointer
    // count as held in the next.
    Input fresh(log);
    InputScript script = Parse(c.line);
    script.Feed(0, resolver, fresh, log);
    fresh.BeginFrame();
    c.check(fresh);
  }
  // Covers the whole loop: none of the valid lines may log a warning, not even a release with
  // nothing held.
  EXPECT_THAT(log.TakeCaptured(), IsEmpty());
}

TEST_F(InputScriptTest, DragFromAnInventoryEntryOntoASlot) {
  InputScript script = Parse(
      "# drag an item onto the first slot\n"
      "\n"
      "3 press-ui item_Twin Cannon\n"
      "4 move 0.5 0.5\n"
      "5 move-world Player/slots/slot\n"
      "6 release\n");
  // The script starts at frame 3, so nothing may happen before. The frames are then run one at a
  // time, because the state of each has to be looked at before the next one begins.
  RunFrames(script, 0, 2);
  EXPECT_FALSE(input.GetPointer());
  RunFrames(script, 3, 3);
  EXPECT_TRUE(input.GetPointerDown());
  RunFrames(script, 4, 4);
  EXPECT_TRUE(input.GetPointer());
  EXPECT_EQ(input.PointerPosition(), Vec2(540, 960));
  RunFrames(script, 5, 5);
  EXPECT_EQ(input.PointerPosition(), Vec2(600, 900));
  RunFrames(script, 6, 6);
  EXPECT_TRUE(input.GetPointerUp());
  // A release carries no position, so the pointer stays where the last move put it.
  EXPECT_EQ(input.PointerPosition(), Vec2(600, 900));
}

TEST_F(InputScriptTest, LinesApplyByFrameThenInFileOrder) {
  // The lines are out of order by frame, so they must be sorted, and lines of the same frame must
  // keep their order. With release before press in frame 2, nothing would be held at the release
  // and the pointer would stay down.
  InputScript script = Parse(
      "9 key T up\n"
      "2 press 0 0\n"
      "2 release\n"
      "8 key T down\n");
  RunFrames(script, 0, 2);
  // Press and release in one frame are both reported, although the pointer is no longer held at
  // the end of it.
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.GetPointer());
  RunFrames(script, 3, 8);
  EXPECT_TRUE(input.GetKeyDown(Key::T));
  RunFrames(script, 9, 9);
  EXPECT_TRUE(input.GetKeyUp(Key::T));
}

TEST_F(InputScriptTest, EventsOfFramesNeverFedComeWithTheNextFedFrame) {
  InputScript script = Parse("0 key U down\n1 scroll 1\n5 scroll 1\n");
  // The first frame fed is 3, so the lines of frames 0 and 1 come late but are not lost, while the
  // scroll of frame 5 has to wait.
  RunFrames(script, 3, 3);
  EXPECT_TRUE(input.GetKeyDown(Key::U));
  EXPECT_EQ(input.ScrollDelta(), 1.0f);
  RunFrames(script, 4, 5);
  // The scroll amount belongs to one frame: it is 1 again here, not the sum of 2.
  EXPECT_EQ(input.ScrollDelta(), 1.0f);
}

TEST_F(InputScriptTest, UnresolvableNamesAreLoggedAndSkipped) {
  InputScript script = Parse(
      "1 press-ui missing_btn\n"
      "1 move-world Stage/Nowhere\n"
      "1 key T down\n");
  RunFrames(script, 0, 1);
  EXPECT_FALSE(input.GetPointerDown());
  // The skipped move leaves the pointer at its starting point and does not send it to some default
  // place.
  EXPECT_EQ(input.PointerPosition(), Vec2(0, 0));
  EXPECT_TRUE(input.GetKeyDown(Key::T)) << "later events still apply";
  EXPECT_THAT(log.TakeCaptured(),
              ElementsAre(HasSubstr("test.input:1: no active UI element named \"missing_btn\"; event skipped"),
                          HasSubstr("test.input:2: no screen point for entity \"Stage/Nowhere\"; event skipped")));
}

TEST_F(InputScriptTest, MalformedLinesAreErrorsNamingLineAndText) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Commands are case-sensitive, surplus words are errors, and nan is refused although number
  // parsers commonly accept it. A frame length of zero is refused like a negative one.
  const Case cases[] = {
      {"x press 0 0", "\"x\" is not a frame number"},
      {"-1 release", "\"-1\" is not a frame number"},
      {"1.5 release", "\"1.5\" is not a frame number"},
      {"4", "missing command after the frame number"},
      {"4 jump", "unknown command \"jump\""},
      {"4 Press 0 0", "unknown command \"Press\""},
      {"4 press 0.5", "press needs two screen fractions X Y"},
      {"4 move a b", "move needs two screen fractions X Y"},
      {"4 press nan 0", "press needs two screen fractions X Y"},
      {"4 press 0 0 0", "unexpected \"0\" after press"},
      {"4 release now", "unexpected \"now\" after release"},
      {"4 press-ui", "press-ui needs a UI element name"},
      {"4 move-world", "move-world needs an entity path"},
      {"4 key F13 down", "unknown key \"F13\""},
      {"4 key T", "key needs down or up, not \"\""},
      {"4 key T pressed", "key needs down or up, not \"pressed\""},
      {"4 button Fire3 down", "unknown button \"Fire3\" (Fire1 or Fire2)"},
      {"4 button Fire1 held", "button needs down or up, not \"held\""},
      {"4 scroll", "scroll needs a number"},
      {"4 scroll up", "scroll needs a number"},
      {"4 frame-time", "frame-time needs the frame's length in seconds (more than 0)"},
      {"4 frame-time 0", "frame-time needs the frame's length in seconds (more than 0)"},
      {"4 frame-time -0.02", "frame-time needs the frame's length in seconds (more than 0)"},
      {"4 quit now", "unexpected \"now\" after quit"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    // The comment line in front puts the bad line at number 2, which shows that comments are
    // counted too.
    EXPECT_FALSE(InputScript::Parse(std::string("# header\n") + c.line + "\n", "moves.txt", errors)) << c.line;
    // The message ends with the bad line itself in quotes, and there must be exactly one message.
    EXPECT_THAT(errors, ElementsAre(std::string("moves.txt:2: ") + c.reason + ": \"" + c.line + "\""));
  }
}

TEST_F(InputScriptTest, FrameTimesAndTheQuitFrameAreReadApartFromTheEvents) {
  // Frame 9 is listed before frame 6, so taking the first quit line found would give the wrong
  // answer.
  InputScript script = Parse("3 frame-time 0.0173\n9 quit\n4 frame-time 1e-3\n6 quit\n3 key T down\n");
  EXPECT_EQ(script.FrameTime(3), 0.0173f);
  EXPECT_EQ(script.FrameTime(4), 0.001f);
  // A frame without a length of its own gives no value, which leaves the choice to the caller.
  EXPECT_EQ(script.FrameTime(5), std::nullopt);
  EXPECT_EQ(script.QuitFrame(), 6) << "the earliest quit";
  RunFrames(script, 1, 3);
  // The frame-time line of the same frame does not get in the way of the key event.
  EXPECT_TRUE(input.GetKeyDown(Key::T));
  EXPECT_EQ(Parse("1 key T down").QuitFrame(), std::nullopt);
}

// What a recording writes reads back as the very same events: pointer
// pixels exactly (the dump compares them), on a screen whose size divides
// nothing evenly, for any pixel a window may report.
TEST_F(InputScriptTest, RecordedLinesReadBackAsTheSameEvents) {
  // Set before the lines are written. The same size is used to turn pixels into fractions and
  // back; with another size the positions could not match.
  resolver.screen = {541, 963};
  // One event of each kind that is not a position, and a key in both directions. The comparison
  // below covers all five fields, so those that a kind does not use are left at their plain
  // values, which must also come back.
  std::vector<InputEvent> events = {
      {InputEvent::Kind::PointerUp},
      {InputEvent::Kind::Key, Vec2(0), static_cast<int>(Key::LeftShift), true},
      {InputEvent::Kind::Key, Vec2(0), static_cast<int>(Key::F5), false},
      {InputEvent::Kind::Button, Vec2(0), static_cast<int>(VirtualButton::Fire2), true},
      {InputEvent::Kind::Scroll, Vec2(0), 0, false, -0.1f},
  };
  Random random;
  random.Seed(19);
  for (int i = 0; i < 2000; ++i) {
    const Vec2 pixel(random.Range(0.0f, 541.0f), random.Range(0.0f, 963.0f));
    // Even turns press and odd turns move, so both commands that carry a position get 1000 random
    // pixels.
    events.push_back({i % 2 ? InputEvent::Kind::PointerMove : InputEvent::Kind::PointerDown, pixel});
  }
  std::string text;
  // All lines are given frame 7, so one frame delivers them, and file order makes the index in
  // both lists agree.
  for (const InputEvent& event : events) text += InputScript::Line(7, event, resolver.screen) + "\n";
  InputScript script = Parse(text);

  std::vector<InputEvent> readBack;
  // Collects the events as the input applies them, after they have passed through parsing and the
  // screen size.
  input.onApplied = [&](const InputEvent& event) { readBack.push_back(event); };
  RunFrames(script, 7, 7);
  // Must stop on a mismatch, since the loop indexes both lists. The count is 5 + 2000 = 2005.
  ASSERT_EQ(readBack.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(InputScript::Line(7, events[i], resolver.screen));
    EXPECT_EQ(readBack[i].kind, events[i].kind);
    // Exact comparison on purpose: the fractions in the text need enough digits to give back the
    // same float.
    EXPECT_EQ(readBack[i].position, events[i].position);
    EXPECT_EQ(readBack[i].code, events[i].code);
    EXPECT_EQ(readBack[i].down, events[i].down);
    EXPECT_EQ(readBack[i].scroll, events[i].scroll);
  }
  EXPECT_EQ(InputScript::Line(7, events[1], resolver.screen), "7 key LeftShift down");
  // The lines for frame length and quit are written by separate functions, as they are not input
  // events; the length must also survive exactly.
  EXPECT_EQ(Parse(InputScript::FrameTimeLine(2, 0.016793f) + "\n" + InputScript::QuitLine(8)).FrameTime(2), 0.016793f);
}

TEST_F(InputScriptTest, EveryMalformedLineIsReported) {
  std::vector<std::string> errors;
  EXPECT_FALSE(InputScript::Parse("1 press 0 0\n2 hop\n3 release\n\n5 key Q sideways", "s", errors));
  EXPECT_THAT(errors, ElementsAre(HasSubstr("s:2: "), HasSubstr("s:5: ")));
}

TEST_F(InputScriptTest, MissingFileIsAnError) {
  std::vector<std::string> errors;
  // A file that cannot be read is reported through the same list as bad lines, so a caller handles
  // both in one way.
  EXPECT_FALSE(InputScript::Load("/nonexistent/moves.txt", errors));
  EXPECT_THAT(errors, ElementsAre(HasSubstr("cannot read input script /nonexistent/moves.txt")));
}

}  // namespace
}  // namespace tg
