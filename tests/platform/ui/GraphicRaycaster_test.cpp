#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/OpacityGroup.h"

namespace tg::test {
namespace {

std::vector<std::string> Names(const std::vector<Entity*>& hits) {
  std::vector<std::string> out;
  for (Entity* e : hits) out.push_back(e->Name());
  return out;
}

// Three overlapping images at the centre of a 1080 x 1920 screen:
// "back" (200 x 200) with a child "badge", then a later sibling "front".
class RaycasterTest : public ::testing::Test {
 protected:
  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  GraphicRaycaster& raycaster = *canvas.GetEntity().GetComponent<GraphicRaycaster>();
  Image& back = ui.MakeImage("back", canvas.GetEntity(), {.size = {200, 200}});
  Image& badge = ui.MakeImage("badge", back.GetEntity(), {.size = {50, 50}});
  Image& front = ui.MakeImage("front", canvas.GetEntity(), {.position = {50, 0}, .size = {200, 200}});
  const Vec2 centre{540, 960};
};

TEST_F(RaycasterTest, ListsTopmostFirst) {
  EXPECT_EQ(Names(raycaster.RaycastAll(centre)), (std::vector<std::string>{"front", "badge", "back"}));
  // Left of "front": only the back one and nothing of its badge.
  EXPECT_EQ(Names(raycaster.RaycastAll(centre + Vec2(-80, 0))), (std::vector<std::string>{"back"}));
  EXPECT_TRUE(raycaster.RaycastAll({10, 10}).empty());
}

TEST_F(RaycasterTest, SkipsInactiveNonTargetAndDisabledGraphics) {
  front.GetEntity().SetActive(false);
  badge.raycastTarget = false;
  EXPECT_EQ(Names(raycaster.RaycastAll(centre)), (std::vector<std::string>{"back"}));
  back.SetEnabled(false);
  EXPECT_TRUE(raycaster.RaycastAll(centre).empty());
}

TEST_F(RaycasterTest, OpacityGroupsThatDoNotBlockLetPressesThrough) {
  OpacityGroup& group = back.GetEntity().AddComponent<OpacityGroup>();
  group.alpha = 0;  // transparent still blocks
  EXPECT_EQ(Names(raycaster.RaycastAll(centre)), (std::vector<std::string>{"front", "badge", "back"}));
  group.blocksRaycasts = false;
  EXPECT_EQ(Names(raycaster.RaycastAll(centre)), (std::vector<std::string>{"front"}));
  // A nested group cannot block again below one that lets through, unless it ignores its parents.
  OpacityGroup& inner = badge.GetEntity().AddComponent<OpacityGroup>();
  EXPECT_EQ(Names(raycaster.RaycastAll(centre)), (std::vector<std::string>{"front"}));
  inner.ignoreParentGroups = true;
  EXPECT_EQ(Names(raycaster.RaycastAll(centre)), (std::vector<std::string>{"front", "badge"}));
}

TEST_F(RaycasterTest, LaterSiblingsOrderChangesWithTheSiblingIndex) {
  front.GetEntity().SetSiblingIndex(0);
  EXPECT_EQ(Names(raycaster.RaycastAll(centre)), (std::vector<std::string>{"badge", "back", "front"}));
}

TEST_F(RaycasterTest, ElementsAtZeroScaleAreNotHit) {
  front.GetEntity().SetLocalScale(Vec3(0));
  EXPECT_EQ(Names(raycaster.RaycastAll(centre)), (std::vector<std::string>{"badge", "back"}));
}

}  // namespace
}  // namespace tg::test
