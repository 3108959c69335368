/*
 * Checks where a RectTransform puts its entity and its rectangle, first against a parent panel in
 * local coordinates, then on the screen through the canvas scale. The fixture tests compare
 * positions worked out by hand from a 400 x 200 parent, whose edges lie at x -200 and 200 and y
 * -100 and 100. They read results right after a setter, with no frame run in between, so placement
 * has to be up to date at once. The screen and clone tests build their own scene, because they
 * need other screen sizes or the canvas itself as the parent.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "support/Near.h"

namespace tg::test {
namespace {

using testing_support::Near;

// A 400 x 200 parent centred on the canvas, pivot at its centre.
class RectTransformTest : public ::testing::Test {
 protected:
  // Declaration order matters here: canvas is made from ui and parent from canvas, and members are
  // initialised from top to bottom.
  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  RectTransform& parent = ui.MakeRect("panel", canvas.GetEntity(), {.size = {400, 200}});
};

// One row of the placement table. The local position is where the pivot lands in the parent; the
// rectangle is measured from that pivot, so its lower-left corner is minus pivot times size.
struct AnchorCase {
  const char* name;
  RectDef def;
  Vec2 local;    // entity local position in the parent
  UiRect rect;   // own rectangle
};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceTheEntityAndTheRect) {
  // Each size is the anchor span plus the size field: the stretched row gives 400 - 20 = 380 by
  // 200 - 40 = 160. Each position starts from the anchor point: the top-left row starts at (-200,
  // 100) and adds (5, -5), giving (-195, 95). With pivot (0, 1) its rectangle hangs below the
  // entity, from y -50 to 0.
  const AnchorCase cases[] = {
      {"point anchor at the centre", {.position = {10, 20}, .size = {100, 50}}, {10, 20}, {{-50, -25}, {100, 50}}},
      {"stretch with margins", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -40}}, {0, 0},
       {{-190, -80}, {380, 160}}},
      {"top-left corner, pivot top-left",
       {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {5, -5}, .size = {100, 50}},
       {-195, 95}, {{0, -50}, {100, 50}}},
      {"pivot lower-left at the centre", {.pivot = {0, 0}, .size = {60, 30}}, {0, 0}, {{0, 0}, {60, 30}}},
      {"horizontal stretch along the bottom",
       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 10}, .size = {0, 40}},
       {0, -90}, {{-200, 0}, {400, 40}}},
      {"right edge, pivot right", {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {1, 0.5f}, .size = {80, 80}},
       {200, 0}, {{-80, -40}, {80, 80}}},
  };
  for (const AnchorCase& c : cases) {
    RectTransform& r = ui.MakeRect(c.name, parent.GetEntity(), c.def);
    EXPECT_TRUE(Near(Vec2(r.GetEntity().LocalPosition()), c.local, 1e-3f)) << c.name;
    EXPECT_TRUE(Near(r.Rect().position, c.rect.position, 1e-3f)) << c.name;
    EXPECT_TRUE(Near(r.Rect().size, c.rect.size, 1e-3f)) << c.name;
    // Reading the anchored position back must return the input, whatever the anchors and pivot
    // are.
    EXPECT_TRUE(Near(r.AnchoredPosition(), c.def.position, 1e-3f)) << c.name;
  }
}

// A resize has to travel down two levels: the panel sizes inner, and the new size of inner moves
// corner.
TEST_F(RectTransformTest, NestedStretchFollowsTheParentsSize) {
  RectTransform& inner = ui.MakeRect("inner", parent.GetEntity(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-100, -100}});
  RectTransform& corner = ui.MakeRect("corner", inner.GetEntity(),
                                      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {10, 10}});
  // 400 - 100 by 200 - 100 gives 300 x 100, so the upper right corner of inner is (150, 50) from
  // its centre. That is where corner sits, with its pivot on its anchor.
  EXPECT_TRUE(Near(inner.Size(), {300, 100}, 1e-3f)) << "inner";
  EXPECT_TRUE(Near(Vec2(corner.GetEntity().LocalPosition()), {150, 50}, 1e-3f)) << "corner before";

  // Inner becomes 600 - 100 by 300 - 100, which is 500 x 200, and corner moves to (250, 100). Its
  // anchored position stays zero, since the anchor moved along with it.
  parent.SetSizeDelta({600, 300});
  EXPECT_TRUE(Near(inner.Size(), {500, 200}, 1e-3f)) << "inner after";
  EXPECT_TRUE(Near(Vec2(corner.GetEntity().LocalPosition()), {250, 100}, 1e-3f)) << "corner after";
  EXPECT_TRUE(Near(corner.AnchoredPosition(), {0, 0}, 1e-3f)) << "anchored position kept";
}

// Local position and anchored position are two views of one placement, so writing either one has
// to update the other.
TEST_F(RectTransformTest, MovingTheEntityChangesTheAnchoredPosition) {
  RectTransform& r = ui.MakeRect("marker", parent.GetEntity(),
                                 {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {30, 0}});
  // The anchor is the middle of the parent's left edge, (-200, 0), and 30 to the right of it is
  // -170.
  EXPECT_TRUE(Near(Vec2(r.GetEntity().LocalPosition()), {-170, 0}, 1e-3f)) << "placed";

  // Measured from the anchor at (-200, 0), the new place (-100, 15) is (100, 15). The z of -150
  // has no counterpart in the anchored position.
  r.GetEntity().SetLocalPosition({-100, 15, -150});
  EXPECT_TRUE(Near(r.AnchoredPosition(), {100, 15}, 1e-3f)) << "after a move of the entity";

  // The move is kept when the parent changes size afterwards; z stays the entity's.
  parent.SetSizeDelta({200, 200});
  // At a width of 200 the left edge is at -100, and adding the anchored 100 gives 0. Had the move
  // not been taken over, the old offset of 30 would put the marker at -70.
  EXPECT_TRUE(Near(Vec2(r.GetEntity().LocalPosition()), {0, 15}, 1e-3f)) << "after the parent's resize";
  EXPECT_FLOAT_EQ(r.GetEntity().LocalPosition().z, -150);

  r.SetAnchoredPosition({0, 0});
  EXPECT_TRUE(Near(Vec2(r.GetEntity().LocalPosition()), {-100, 0}, 1e-3f)) << "set again";
}

TEST_F(RectTransformTest, InsetFromAParentEdgeAnchorsToThatEdge) {
  RectTransform& r = ui.MakeRect("cell", parent.GetEntity(), {.size = {10, 10}});
  // Each call settles one axis, so the second must leave the first alone: Left sets anchor x to 0
  // and the width to 100, Top sets anchor y to 1 and the height to 50.
  r.SetInsetAndSizeFromParentEdge(RectEdge::Left, 20, 100);
  r.SetInsetAndSizeFromParentEdge(RectEdge::Top, 30, 50);
  EXPECT_EQ(r.AnchorMin(), Vec2(0, 1));
  EXPECT_EQ(r.AnchorMax(), Vec2(0, 1));
  EXPECT_TRUE(Near(r.Size(), {100, 50}, 1e-3f)) << "size";
  // Left edge of the cell 20 px in from the parent's left edge, top 30 px down.
  EXPECT_TRUE(Near(Vec2(r.GetEntity().LocalPosition()) + r.Rect().Min(), {-200 + 20, 100 - 30 - 50}, 1e-3f))
      << "lower-left";
}

TEST(RectTransformScreen, ReferenceResolutionScalesToTheScreen) {
  struct Case {
    int width, height;
    float scale;
    UiRect screen;  // a 100 x 50 element in the top-left corner of the canvas
  };
  // Screen rectangles start at the upper left and y grows downwards, so the canvas corner is (0,
  // 0). At 540 x 960 the scale is 0.5 and a 100 x 50 element covers 50 x 25 pixels, while the
  // canvas keeps its size of 1080 x 1920 units.
  const Case cases[] = {{1080, 1920, 1, {{0, 0}, {100, 50}}}, {540, 960, 0.5f, {{0, 0}, {50, 25}}}};
  for (const Case& c : cases) {
    UiTestScene ui(c.width, c.height);
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& r = ui.MakeRect("corner", canvas.GetEntity(),
                                   {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {100, 50}});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
    EXPECT_TRUE(Near(canvas.Size(), {1080, 1920}, 1e-3f)) << "canvas size";
    EXPECT_TRUE(Near(r.ScreenRect().position, c.screen.position, 1e-3f)) << "screen corner";
    EXPECT_TRUE(Near(r.ScreenRect().size, c.screen.size, 1e-3f)) << "screen size";
    EXPECT_TRUE(Near(r.ScreenCenter(), c.screen.Center(), 1e-3f)) << "screen centre";
    EXPECT_TRUE(r.ContainsScreenPoint(c.screen.Center()));
    // One pixel beyond the far corner on both axes, for example (51, 26) at half scale, must miss.
    EXPECT_FALSE(r.ContainsScreenPoint(c.screen.Max() + Vec2(1)));
  }
}

TEST(RectTransformScreen, ScaleMatchesWidthOrHeight) {
  struct Case {
    Vec2 screen;
    float match, scale;
  };
  // A match of 0 takes the width ratio and 1 the height ratio. In between they blend as powers:
  // for 1080 x 1080 at 0.5 the ratios 1 and 0.5625 give the root of 0.5625, which is 0.75, where a
  // plain average would give 0.78125. A screen with a zero side gives scale 1.
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1},   {{540, 960}, 0.5f, 0.5f}, {{1080, 1080}, 0, 1},
      {{1080, 1080}, 1, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f}, {{0, 960}, 0.5f, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(RectTransformScreen, ScaleAndRotationOfEntitiesReachTheScreen) {
  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  RectTransform& r = ui.MakeRect("badge", canvas.GetEntity(), {.size = {100, 100}});
  // At zero scale the element has no area, so even its own centre is not a hit.
  r.GetEntity().SetLocalScale(Vec3(0));
  EXPECT_FALSE(r.ContainsScreenPoint({540, 960}));
  // Scale applies before rotation: 100 x 100 becomes 200 x 100, and the quarter turn makes the box
  // around it 100 wide and 200 high. The pivot is central, so the centre stays put.
  r.GetEntity().SetLocalScale(Vec3(2, 1, 1));
  r.GetEntity().SetLocalEulerAngles({0, 0, 90});
  UiRect s = r.ScreenRect();
  EXPECT_TRUE(Near(s.size, {100, 200}, 1e-3f)) << "turned a quarter";
  EXPECT_TRUE(Near(s.Center(), {540, 960}, 1e-3f)) << "centre";
}

TEST(RectTransformClone, ACloneKeepsItsRectUnlessPlacedElsewhere) {
  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  RectTransform& original = ui.MakeRect("card", canvas.GetEntity(),
                                        {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {100, 200}});
  Entity& copy = ui.scene->Clone(original.GetEntity(), &canvas.GetEntity());
  EXPECT_TRUE(Near(copy.GetComponent<RectTransform>()->AnchoredPosition(), {100, 200}, 1e-3f)) << "plain clone";

  // This clone is given a position, which must win over the anchored position copied from the
  // original. Its anchor is the canvas's lower-left corner at (-540, -960), so standing at the
  // centre means an anchored position of (540, 960). Checking after Refresh shows that the UI
  // system does not move it back.
  Entity& placed = ui.scene->Clone(original.GetEntity(), Vec3(0), kIdentity, &canvas.GetEntity());
  ui.scene->System<UiSystem>().Refresh();
  EXPECT_TRUE(Near(Vec2(placed.LocalPosition()), {0, 0}, 1e-3f)) << "clone placed at the canvas centre stays there";
  EXPECT_TRUE(Near(placed.GetComponent<RectTransform>()->AnchoredPosition(), {540, 960}, 1e-3f))
      << "its anchored position";
}

}  // namespace
}  // namespace tg::test
