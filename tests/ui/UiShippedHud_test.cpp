// The shipped canvas in play: the scene "Main" of data/ at the phone's two
// screen sizes. Hearts show the data's empty and full sprites as the vehicle
// is hurt; every inventory entry fits on the screen however many items a
// level offers.
#include <gtest/gtest.h>

#include <string>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/data/DataLoader.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/render/InstallRender.h"
#include "platform/render/Sprite.h"
#include "platform/spline/InstallSplines.h"
#include "platform/ui/Image.h"
#include "platform/ui/InstallUi.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseName.h"
#include "support/GameTestEngine.h"
#include "vehicle/Player.h"

namespace tg::ui_testing {
namespace {

struct Resolution {
  const char* name;
  int width, height;
};

void PrintTo(const Resolution& r, std::ostream* os) { *os << r.name << " (" << r.width << " x " << r.height << ")"; }

class ShippedHud : public testing_support::GameTestEngine {
 public:
  explicit ShippedHud(Resolution screen) {
    engine.screenWidth = screen.width;
    engine.screenHeight = screen.height;
    engine.random.Seed(3);
    InstallRender(engine, {.headless = true, .width = screen.width, .height = screen.height});
    InstallUi(engine);
    InstallSplines(engine);
    InstallPhysics(engine);
    InstallHeadlessAudio();
    InstallStore();
    InstallStandIns(0);  // the publisher is ready at once
    InstallInput();
    GameManager::sessionStarted = false;
    EXPECT_TRUE(InstallDataLoader(engine, TG_SOURCE_DIR "/data"));
    EXPECT_TRUE(engine.LoadSceneNow("Main"));
    Frames(2);
  }
  Entity& Node(const std::string& path) const {
    Entity* e = CurrentScene().Find(path);
    if (!e) throw Fault("no \"" + path + "\" in the shipped scene");
    return *e;
  }
  // "Fire1" held for a frame, as a tap or the space bar.
  void StartLevel() {
    input->QueueButton(VirtualButton::Fire1, true);
    Frames(1);
    input->QueueButton(VirtualButton::Fire1, false);
    Frames(5);
  }
  UiRect ScreenRect(Entity& e) const { return RectTransform::Of(e).ScreenRect(); }
};

class ShippedHudAt : public ::testing::TestWithParam<Resolution> {};

INSTANTIATE_TEST_SUITE_P(Phone, ShippedHudAt, ::testing::Values(Resolution{"Small", 540, 960}, Resolution{"Large", 1080, 1920}),
                         testing_support::CaseName());

TEST_P(ShippedHudAt, HeartsTurnEmptyAsTheVehicleIsHurt) {
  ShippedHud world(GetParam());
  UIManager& ui = *UIManager::instance;
  ASSERT_EQ(ui.heartIcons.size(), 2u);
  ASSERT_TRUE(ui.heartIcons[0] && ui.heartIcons[1]) << "the canvas names both heart sprites";
  EXPECT_NE(ui.heartIcons[0]->texture, ui.heartIcons[1]->texture) << "empty and full hearts look different";

  Player& vehicle = *Player::instance;
  world.StartLevel();
  Entity& bar = world.Node("Canvas/healthBar");
  ASSERT_EQ(bar.ChildCount(), static_cast<size_t>(vehicle.health)) << "one heart per point of health";
  const auto heart = [&](size_t i) { return bar.Child(i)->GetComponent<Image>()->sprite; };
  for (size_t i = 0; i < bar.ChildCount(); ++i) EXPECT_EQ(heart(i), ui.heartIcons[1]) << i;

  vehicle.Damage(2);
  world.Frames(30);
  const size_t left = static_cast<size_t>(vehicle.currentHealth);
  ASSERT_EQ(left + 2, bar.ChildCount());
  for (size_t i = 0; i < bar.ChildCount(); ++i)
    EXPECT_EQ(heart(i), i < left ? ui.heartIcons[1] : ui.heartIcons[0]) << "heart " << i;
  // Laid out side by side, inside the screen.
  for (size_t i = 0; i + 1 < bar.ChildCount(); ++i)
    EXPECT_LE(world.ScreenRect(*bar.Child(i)).Max().x, world.ScreenRect(*bar.Child(i + 1)).Min().x + 0.5f) << i;
}

TEST_P(ShippedHudAt, EveryOfferedEntryFitsOnTheScreen) {
  ShippedHud world(GetParam());
  UIManager& ui = *UIManager::instance;
  Entity& bar = world.Node("Canvas/footer/inventory_screen");
  const size_t offered = bar.ChildCount();
  ASSERT_GE(offered, 1u);
  // The level's entries, then the whole catalogue once more: more entries
  // than any level offers today.
  LevelManager::instance->availableItems.clear();
  ui.SetupItemsUI();
  ASSERT_GE(bar.ChildCount(), 8u);
  world.StartLevel();
  world.Frames(60);  // the footer has slid in

  const Vec2 screen(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
  const float minimumWidth = screen.x / 14;
  float previousRight = 0;
  for (size_t i = 0; i < bar.ChildCount(); ++i) {
    Entity& entry = *bar.Child(i);
    const UiRect r = world.ScreenRect(entry);
    EXPECT_GE(r.Min().x, -0.5f) << entry.Name();
    EXPECT_LE(r.Max().x, screen.x + 0.5f) << entry.Name();
    EXPECT_GE(r.Min().y, screen.y * 0.8f) << entry.Name() << " stays on the bar at the bottom";
    EXPECT_LE(r.Max().y, screen.y + 0.5f) << entry.Name();
    EXPECT_GE(r.Width(), minimumWidth) << entry.Name() << " is still big enough to press";
    EXPECT_GE(r.Min().x, previousRight - 0.5f) << entry.Name() << " overlaps the entry before it";
    previousRight = r.Max().x;
    const UiRect icon = world.ScreenRect(entry.Require("icon"));
    EXPECT_GE(icon.Min().x, r.Min().x - 0.5f) << entry.Name();
    EXPECT_LE(icon.Max().x, r.Max().x + 0.5f) << entry.Name();
  }
  // A press on the last entry grabs its item: it is really reachable.
  Entity& last = *bar.Child(bar.ChildCount() - 1);
  world.Press(world.ScreenRect(last).Center());
  EXPECT_EQ(ui.GetObjectUnderCursor(), &last) << "nothing covers the last entry";
  world.Release();
}

}  // namespace
}  // namespace tg::ui_testing
