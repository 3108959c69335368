/*
 * Looks up elements by name and checks the screen point returned for them, with inactive elements,
 * repeated names, unknown names and an inactive canvas.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/UiPoints.h"

namespace tg::test {
namespace {

TEST(UiElementCenter, IsTheScreenCentreOfTheFirstActiveElementOfThatName) {
  UiTestScene ui(540, 960);
  Canvas& canvas = ui.MakeCanvas();
  // Created first and then switched off, so a search that ignored the active state would return
  // this one.
  RectTransform& hidden = ui.MakeRect("start_btn", canvas.GetEntity(), {.position = {-400, 0}});
  hidden.GetEntity().SetActive(false);
  ui.MakeRect("start_btn", canvas.GetEntity(), {.pivot = {0, 0}, .position = {100, -200}, .size = {200, 100}});
  ui.MakeRect("start_btn", canvas.GetEntity(), {.position = {300, 300}});

  std::optional<Vec2> p = UiElementCenter(*ui.scene, "start_btn");
  ASSERT_TRUE(p.has_value());
  // Lower-left corner at (100, -200) from the centre, 200 x 100, at scale 0.5.
  EXPECT_NEAR(p->x, 270 + 100, 1e-3f);
  // The centre is (200, -150) in canvas units, or (100, -75) at scale 0.5. Screen y runs down, so
  // 75 is added to 480. The pivot is in the corner, so returning the entity's position would give
  // (320, 580) instead.
  EXPECT_NEAR(p->y, 480 + 75, 1e-3f);
  EXPECT_FALSE(UiElementCenter(*ui.scene, "next_btn").has_value());
}

TEST(UiElementCenter, FindsNothingOnAHiddenCanvas) {
  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  ui.MakeRect("retry_btn", canvas.GetEntity());
  // The button itself stays active; being under an inactive parent is enough to hide it.
  canvas.GetEntity().SetActive(false);
  EXPECT_FALSE(UiElementCenter(*ui.scene, "retry_btn").has_value());
}

}  // namespace
}  // namespace tg::test
