/*
 * Checks where a grid layout and a radial layout put the children of one panel. LayoutWorld builds
 * the canvas, the panel and its child rectangles; a test adds a layout component to the panel,
 * fills in its fields, lets enabling or a UI refresh run the pass, and reads the placement back.
 * Grid cells are measured by their edges through Left and Top, arc positions as plain local
 * positions. The parameterised cases carry their expected numbers, and two separate tests cover a
 * grid without columns and an arc with one child.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "presentation/FlexibleGridLayout.h"
#include "presentation/RadialLayout.h"
#include "support/CaseName.h"

namespace tg::presentation_testing {
namespace {

// A 300 x 100 panel on a canvas, with `count` child rectangles.
class LayoutWorld {
 public:
  // The entities come straight from the scene and not from PresentationWorld::Make, so they are
  // active and take part in the first refresh.
  explicit LayoutWorld(int count) {
    Entity& canvas = world.scene->CreateEntity("Canvas");
    canvas.AddComponent<Canvas>();
    Entity& node = world.scene->CreateEntity("panel", &canvas);
    panel = &node.AddComponent<RectTransform>();
    panel->SetSizeDelta(Vec2(300, 100));
    for (int i = 0; i < count; ++i) {
      Entity& child = world.scene->CreateEntity("cell" + std::to_string(i), &node);
      RectTransform& rect = child.AddComponent<RectTransform>();
      // Size, pivot and anchors start at values that no layout result expects, so a property the
      // pass fails to write shows up in the checks.
      rect.SetSizeDelta(Vec2(7, 7));
      rect.SetPivot(Vec2(0.2f, 0.8f));
      rect.SetAnchors(Vec2(0, 0), Vec2(1, 0));
      children.push_back(&rect);
    }
  }
  void Refresh() { world.scene->System<UiSystem>().Refresh(); }

  // A child's left edge measured from the panel's left edge.
  float Left(const RectTransform& child) const {
    // The child's rectangle is relative to its own pivot and the local position places that pivot,
    // so their sum is an edge whatever pivot the layout leaves behind.
    return child.GetEntity().LocalPosition().x + child.Rect().Min().x - panel->Rect().Min().x;
  }
  // A child's top edge measured down from the panel's top edge.
  float Top(const RectTransform& child) const {
    // Scene y grows upward, so the child's top is subtracted from the panel's top to get a
    // distance that grows downward.
    return panel->Rect().Max().y - (child.GetEntity().LocalPosition().y + child.Rect().Max().y);
  }

  PresentationWorld world;
  RectTransform* panel = nullptr;
  std::vector<RectTransform*> children;
};

struct GridCase {
  const char* name;
  int rows, columns, children;
  Vec2 spacing;
  RectOffset padding;
  Vec2 cell;
  std::vector<Vec2> topLeft;  // of each child, from the panel's top-left, y down
};

// GoogleTest finds this overload by argument type and uses it to show the parameter when a case
// fails.
void PrintTo(const GridCase& c, std::ostream* os) {
  *os << c.name << " (" << c.rows << " x " << c.columns << ", " << c.children << " children)";
}

class FlexibleGridLayoutTest : public ::testing::TestWithParam<GridCase> {};

// A cell's width is the panel's width less the left and right padding and two spacings, divided by
// the columns: (300 - 2 * 10) / 3 = 93.333, or (300 - 2 * 10) / 2 = 140. Two spacings are taken
// whatever the column count, so only three columns fill the width exactly.
TEST_P(FlexibleGridLayoutTest, CellsShareTheRectangleLessTwiceTheSpacing) {
  const GridCase& c = GetParam();
  LayoutWorld ui(c.children);
  FlexibleGridLayout& grid = ui.panel->GetEntity().AddComponent<FlexibleGridLayout>();
  grid.rows = c.rows;
  grid.columns = c.columns;
  grid.spacing = c.spacing;
  grid.padding = c.padding;
  grid.cellSize = Vec2(999);  // overwritten by the pass
  ui.Refresh();
  EXPECT_NEAR(grid.cellSize.x, c.cell.x, 1e-2f);
  EXPECT_NEAR(grid.cellSize.y, c.cell.y, 1e-2f);
  // The expected corners set the loop's length, so a case must not list more of them than it has
  // children.
  for (size_t i = 0; i < c.topLeft.size(); ++i) {
    const RectTransform& child = *ui.children[i];
    EXPECT_NEAR(ui.Left(child), c.topLeft[i].x, 1e-2f) << "child " << i;
    EXPECT_NEAR(ui.Top(child), c.topLeft[i].y, 1e-2f) << "child " << i;
    EXPECT_NEAR(child.Size().x, c.cell.x, 1e-2f);
    EXPECT_NEAR(child.Size().y, c.cell.y, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, FlexibleGridLayoutTest,
    ::testing::Values(
        // Three columns end exactly at 300.
        GridCase{"ThreeColumnsFillTheWidth", 1, 3, 3, {10, 0}, {}, {93.333f, 100},
                 {{0, 0}, {103.333f, 0}, {206.667f, 0}}},
        // Two leave one spacing free: the second cell ends at 290.
        GridCase{"TwoColumnsLeaveOneSpacingFree", 1, 2, 2, {10, 0}, {}, {140, 100}, {{0, 0}, {150, 0}}},
        // Margins enter through the left and top; extra children go on below.
        GridCase{"PaddingAndExtraChildrenBelow", 2, 2, 5, {0, 0}, {.left = 20, .right = 20, .top = 10, .bottom = 30},
                 {130, 30}, {{20, 10}, {150, 10}, {20, 40}, {150, 40}, {20, 70}}}),
    testing_support::CaseName());

// Only rows is set. The pass must reject the column count before dividing by it, and the children
// keep the 7 x 7 they were built with.
TEST(FlexibleGridLayoutFaultTest, NoColumnsIsLoggedAndPlacesNothing) {
  LayoutWorld ui(2);
  ui.panel->GetEntity().AddComponent<FlexibleGridLayout>().rows = 1;
  ui.Refresh();
  EXPECT_TRUE(ui.world.Logged("must be 1 or more"));
  EXPECT_EQ(ui.children[0]->SizeDelta(), Vec2(7, 7));
}

struct ArcCase {
  const char* name;
  float startAngle;
  std::vector<Vec2> positions;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name << " (start angle " << c.startAngle << ")"; }

class RadialLayoutTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(RadialLayoutTest, PlacesTheChildrenOnTheArcWithCentredAnchors) {
  const ArcCase& c = GetParam();
  LayoutWorld ui(3);
  ui.children[1]->GetEntity().SetActive(false);  // inactive children keep their place on the arc
  Entity& node = ui.panel->GetEntity();
  // Switched off while the fields are written, so that enabling sees the finished values and not
  // the defaults.
  node.SetActive(false);
  RadialLayout& radial = node.AddComponent<RadialLayout>();
  radial.fDistance = 100;
  radial.MinAngle = 0;
  radial.MaxAngle = 180;
  radial.StartAngle = c.startAngle;
  node.SetActive(true);  // enabling lays the arc out at once
  // The first pass checks the layout made by enabling alone, the second that a UI refresh leaves
  // the same result.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < 3; ++i) {
      const RectTransform& child = *ui.children[i];
      const Vec3 p = child.GetEntity().LocalPosition();
      EXPECT_NEAR(p.x, c.positions[i].x, 1e-3f) << "child " << i << " pass " << pass;
      EXPECT_NEAR(p.y, c.positions[i].y, 1e-3f) << "child " << i << " pass " << pass;
      EXPECT_EQ(child.Pivot(), Vec2(0.5f));
      EXPECT_EQ(child.AnchorMin(), Vec2(0.5f));
      EXPECT_EQ(child.AnchorMax(), Vec2(0.5f));
    }
    ui.Refresh();
  }
}

// Three children over 180 degrees stand 180 / (3 - 1) = 90 degrees apart, counted counterclockwise
// from the start angle: 0, 90, 180 in the first case and 90, 180, 270 in the second.
INSTANTIATE_TEST_SUITE_P(Arcs, RadialLayoutTest,
                         ::testing::Values(ArcCase{"StartingAtZero", 0, {{100, 0}, {0, 100}, {-100, 0}}},
                                           ArcCase{"StartingAtNinety", 90, {{0, 100}, {-100, 0}, {0, -100}}}),
                         testing_support::CaseName());

// With one child there is no gap to divide the range by, as count - 1 is zero. The child must land
// at 90 degrees, which is (0, 50), and not at an undefined position.
TEST(RadialLayoutSingleTest, ASingleChildSitsAtTheStartAngle) {
  LayoutWorld ui(1);
  RadialLayout& radial = ui.panel->GetEntity().AddComponent<RadialLayout>();
  radial.fDistance = 50;
  radial.MaxAngle = 90;
  radial.StartAngle = 90;
  ui.Refresh();
  const Vec3 p = ui.children[0]->GetEntity().LocalPosition();
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.y, 50, 1e-3f);
}

}  // namespace
}  // namespace tg::presentation_testing
