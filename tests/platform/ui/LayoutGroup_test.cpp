/*
 * Checks the layout pass that a LayoutGroup takes part in, using two small groups made for the
 * tests. Refresh() of the UI system runs four steps on a group that needs layout: input x, set x,
 * input y, set y. RowLayout does its placing in the set steps and notes each step, so tests can
 * check both the resulting rectangles and the order and number of steps. BadAxisLayout makes a
 * wrong call on purpose. Changes take effect at the next Refresh(), so tests call it before
 * looking at positions.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

namespace tg::test {

// A row of cells `cellWidth` wide with `gap` between them, as tall as the
// rectangle inside the margins; it writes each step it runs to `steps`.
class RowLayout : public LayoutGroup {
  TG_COMPONENT(RowLayout)

 public:
  float cellWidth = 50;
  float gap = 10;
  // Not owned; null turns the notes off. It is not among the fields named in Describe, and setting
  // it does not cause a layout.
  std::vector<std::string>* steps = nullptr;

  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    Note("input x");
  }
  void CalculateLayoutInputVertical() override { Note("input y"); }
  void SetLayoutHorizontal() override {
    Note("set x");
    // With the fixture's left margin of 10, the cells start at 10, 70 and 130.
    for (size_t i = 0; i < RectChildren().size(); ++i)
      SetChildAlongAxis(*RectChildren()[i], 0, padding.left + i * (cellWidth + gap), cellWidth);
  }
  void SetLayoutVertical() override {
    Note("set y");
    // Children get the full inner height: 100 - 5 - 15 = 80 in the fixture.
    for (RectTransform* child : RectChildren())
      SetChildAlongAxis(*child, 1, padding.top, Rect().Size().y - padding.Vertical());
  }

  // Exposes the protected tracker to the tests.
  const DrivenRectTracker& Tracker() const { return tracker; }

 private:
  void Note(const std::string& step) {
    if (steps) steps->push_back(GetEntity().Name() + " " + step);
  }
};
void RowLayout::Describe(TypeBuilder<RowLayout>& t) {
  t.Name("RowLayout").Base<LayoutGroup>().Field("cellWidth", &RowLayout::cellWidth).Field("gap", &RowLayout::gap);
}

// A group whose vertical step asks for an axis that does not exist.
class BadAxisLayout : public LayoutGroup {
  TG_COMPONENT(BadAxisLayout)

 public:
  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {
    // The horizontal step is empty, so this wrong call is the one attempt to place the child.
    for (RectTransform* child : RectChildren()) SetChildAlongAxis(*child, 2, 0, 10);
  }
};
void BadAxisLayout::Describe(TypeBuilder<BadAxisLayout>& t) { t.Name("BadAxisLayout").Base<LayoutGroup>(); }

namespace {

// The child's top-left corner measured from the parent's top-left, y down.
Vec2 FromTopLeft(const RectTransform& parent, const RectTransform& child) {
  // Each rectangle is measured from its own pivot, and the local position leads from the parent's
  // pivot to the child's. The 300 x 100 panel with pivot {0.2, 0.7} has its left edge at -60 and
  // its top at 30, so a child whose left edge is at -50 and top at 25 gives {10, 5}.
  UiRect p = parent.Rect(), c = child.Rect();
  Vec2 local(child.GetEntity().LocalPosition());
  return {local.x + c.Min().x - p.Min().x, p.Max().y - (local.y + c.Max().y)};
}

class LayoutGroupTest : public ::testing::Test {
 protected:
  LayoutGroupTest() {
    row.padding = RectOffset{.left = 10, .right = 0, .top = 5, .bottom = 15};
    // The children start at 7 x 7, a size the row never gives, so a child that was not laid out is
    // noticed.
    for (const char* name : {"a", "b", "c"}) children.push_back(&ui.MakeRect(name, panel.GetEntity(), {.size = {7, 7}}));
    Refresh();
  }
  void Refresh() { ui.scene->System<UiSystem>().Refresh(); }

  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  // A pivot off the centre, so that placing which wrongly assumes a centred pivot fails the tests.
  RectTransform& panel = ui.MakeRect("panel", canvas.GetEntity(), {.pivot = {0.2f, 0.7f}, .size = {300, 100}});
  RowLayout& row = panel.GetEntity().AddComponent<RowLayout>();
  std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, PlacesChildrenAlongEachAxisInsideTheMargins) {
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 at = FromTopLeft(panel, *children[i]);
    EXPECT_NEAR(at.x, 10 + 60.0f * i, 1e-3f) << i;
    EXPECT_NEAR(at.y, 5, 1e-3f) << i;
    EXPECT_NEAR(children[i]->Size().x, 50, 1e-3f);
    EXPECT_NEAR(children[i]->Size().y, 80, 1e-3f);
    // Placing a child also moves its anchors to the parent's top-left corner, which is (0, 1) with
    // y up.
    EXPECT_EQ(children[i]->AnchorMin(), Vec2(0, 1));
    EXPECT_TRUE(row.Tracker().IsDriven(*children[i], DrivenProperties::Anchors | DrivenProperties::AnchoredPosition |
                                                          DrivenProperties::SizeDelta));
    // The pivot is not taken over by the group and stays free to set.
    EXPECT_FALSE(row.Tracker().IsDriven(*children[i], DrivenProperties::Pivot));
  }
}

TEST_F(LayoutGroupTest, OnlyActiveChildrenNotIgnoringLayoutTakePart) {
  children[0]->GetEntity().SetActive(false);
  children[1]->GetEntity().AddComponent<LayoutElement>().ignoreLayout = true;
  children[1]->SetAnchoredPosition({-500, 0});
  Refresh();
  ASSERT_EQ(row.RectChildren().size(), 1u);
  EXPECT_EQ(row.RectChildren()[0], children[2]);
  // "c" moves up to the first cell: the children left out leave no gap behind.
  EXPECT_NEAR(FromTopLeft(panel, *children[2]).x, 10, 1e-3f);
  // The ignored child keeps the position it was given, even after a layout of its siblings.
  EXPECT_EQ(children[1]->AnchoredPosition(), Vec2(-500, 0));
}

TEST_F(LayoutGroupTest, LaysOutAgainWhenSizeChildrenOrFieldsChange) {
  std::vector<std::string> steps;
  row.steps = &steps;
  Refresh();
  // A refresh without changes must not run a single step, or idle frames would pay for layout.
  EXPECT_TRUE(steps.empty()) << "nothing changed";

  panel.SetSizeDelta({300, 200});
  Refresh();
  // The new height less the margins: 200 - 20.
  EXPECT_NEAR(children[0]->Size().y, 180, 1e-3f);

  RectTransform& d = ui.MakeRect("d", panel.GetEntity());
  Refresh();
  // The fourth cell: 10 + 3 * 60 = 190. Without the gap below it is 10 + 3 * 50 = 160.
  EXPECT_NEAR(FromTopLeft(panel, d).x, 190, 1e-3f);

  row.gap = 0;  // a plain field of the derived group
  Refresh();
  EXPECT_NEAR(FromTopLeft(panel, d).x, 160, 1e-3f);
  // Three changes with four steps each; the first Refresh added none.
  EXPECT_EQ(steps.size(), 12u);
}

TEST_F(LayoutGroupTest, StepsRunInnerFirstForInputsAndOuterFirstForSets) {
  RowLayout& inner = children[0]->GetEntity().AddComponent<RowLayout>();
  std::vector<std::string> steps;
  row.steps = inner.steps = &steps;
  // Assigning `steps` asks for no layout, so the row is marked by hand.
  row.SetDirty();
  Refresh();
  // Inputs run child first, so a parent can build on what its children ask for. Sets run parent
  // first, so a child's group works with the size it was just given. The x axis is finished before
  // y begins, which lets heights depend on final widths.
  EXPECT_EQ(steps, (std::vector<std::string>{"a input x", "panel input x", "panel set x", "a set x", "a input y",
                                             "panel input y", "panel set y", "a set y"}));
}

TEST_F(LayoutGroupTest, DisablingReleasesTheDrivenProperties) {
  EXPECT_EQ(row.Tracker().Count(), 3u);
  row.SetEnabled(false);
  // Released at once, without a Refresh().
  EXPECT_EQ(row.Tracker().Count(), 0u);
}

TEST_F(LayoutGroupTest, ABadAxisIsLoggedAndIgnored) {
  RectTransform& other = ui.MakeRect("other", canvas.GetEntity());
  RectTransform& x = ui.MakeRect("x", other.GetEntity(), {.size = {7, 7}});
  other.GetEntity().AddComponent<BadAxisLayout>();
  Refresh();
  // The refused call leaves the child's size as it was.
  EXPECT_EQ(x.Size(), Vec2(7, 7));
  bool logged = false;
  for (const std::string& l : ui.log) logged |= l.find("axis 2 is neither 0 (x) nor 1 (y)") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace tg::test
