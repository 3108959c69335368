#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Selectable.h"

namespace tg::test {
namespace {

// A button "start_btn" (selectable) with an icon child, a plain picture
// beside it, and an event system, all driven by frames of the engine.
class EventSystemTest : public ::testing::Test {
 protected:
  EventSystemTest() {
    log.SetEchoToStderr(false);
    ui.engine.SetService(input);
    button.GetEntity().AddComponent<Selectable>();
  }

  // One frame with a press at `point` (top-left pixels).
  void PressAt(Vec2 point) {
    input->QueuePointerDown(point);
    input->QueuePointerUp();
    input->BeginFrame();
    ui.engine.Frame(1.0f / 60);
  }

  Log log;
  std::shared_ptr<Input> input = std::make_shared<Input>(log);
  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  EventSystem& events = ui.scene->CreateEntity("EventSystem").AddComponent<EventSystem>();
  Image& button = ui.MakeImage("start_btn", canvas.GetEntity(), {.size = {300, 100}});
  Image& icon = ui.MakeImage("icon", button.GetEntity(), {.size = {50, 50}});
  Image& picture = ui.MakeImage("picture", canvas.GetEntity(), {.position = {0, 400}, .size = {300, 100}});
  const Vec2 centre{540, 960};
};

TEST_F(EventSystemTest, APressOnAChildSelectsTheSelectableParent) {
  PressAt(centre);  // lands on the icon, on top of the button
  ASSERT_NE(events.CurrentSelected(), nullptr);
  EXPECT_EQ(events.CurrentSelected()->Name(), "start_btn");
}

TEST_F(EventSystemTest, APressOnNothingSelectableSelectsNone) {
  PressAt(centre);
  PressAt(centre + Vec2(0, -400));  // the picture: no selectable on it or above
  EXPECT_EQ(events.CurrentSelected(), nullptr);
  PressAt(centre);
  PressAt({5, 5});  // empty screen
  EXPECT_EQ(events.CurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, TheTopHitDecidesEvenOverASelectableBelow) {
  // The picture moved over the button hides it from presses.
  picture.Rect().SetAnchoredPosition({0, 0});
  PressAt(centre);
  EXPECT_EQ(events.CurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, NonInteractableElementsAreNotSelected) {
  button.GetEntity().GetComponent<Selectable>()->interactable = false;
  PressAt(centre);
  EXPECT_EQ(events.CurrentSelected(), nullptr);

  button.GetEntity().GetComponent<Selectable>()->interactable = true;
  canvas.GetEntity().AddComponent<OpacityGroup>().interactable = false;
  PressAt(centre);
  EXPECT_EQ(events.CurrentSelected(), nullptr);
}

// A game component reading the selection in its frame tick.
class SelectionReader : public Component {
  TG_COMPONENT(SelectionReader)

 public:
  std::string seen;
  void OnFrame() override {
    if (Entity* e = GetScene().FindComponent<EventSystem>()->CurrentSelected()) seen = e->Name();
  }
};
void SelectionReader::Describe(TypeBuilder<SelectionReader>& t) { t.Name("SelectionReader"); }

TEST(EventSystemOrder, TheSelectionIsReadyForFrameTicksOfTheSameFrame) {
  Log log;
  log.SetEchoToStderr(false);
  auto input = std::make_shared<Input>(log);
  UiTestScene ui;
  ui.engine.SetService(input);
  // The reader exists before the event system, so only the execution order
  // can put the event system's frame tick first.
  SelectionReader& reader = ui.scene->CreateEntity("reader").AddComponent<SelectionReader>();
  Canvas& canvas = ui.MakeCanvas();
  ui.MakeImage("start_btn", canvas.GetEntity()).GetEntity().AddComponent<Selectable>();
  ui.scene->CreateEntity("EventSystem").AddComponent<EventSystem>();
  ui.engine.Frame(1.0f / 60);

  input->QueuePointerDown({540, 960});
  input->BeginFrame();
  ui.engine.Frame(1.0f / 60);
  EXPECT_EQ(reader.seen, "start_btn");
}

TEST_F(EventSystemTest, WithoutInputTheSystemSaysSoOnce) {
  UiTestScene bare;
  bare.scene->CreateEntity("EventSystem").AddComponent<EventSystem>();
  bare.engine.Frame(1.0f / 60);
  bare.engine.Frame(1.0f / 60);
  int lines = 0;
  for (const std::string& l : bare.log) lines += l.find("no Input service") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace tg::test
