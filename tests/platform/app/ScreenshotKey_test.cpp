// ScreenshotKey in a headless engine: its key asks the Screen for a
// screenshot of its file at its size in the frame it goes down; other keys
// and held frames do not; an unknown key name is one line and no
// screenshots.
#include "platform/app/ScreenshotKey.h"

#include <gmock/gmock.h>

#include "../render/RenderTestScene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace tg {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

struct ScreenshotKeyTest : ::testing::Test {
  ScreenshotKeyTest() {
    world.engine.types.Add<ScreenshotKey>();
    world.engine.SetService(std::make_shared<Input>(log));
    world.engine.beforeFrame.push_back([this] { world.engine.Service<Input>().BeginFrame(); });
  }
  ScreenshotKey& Add(const std::string& key) {
    ScreenshotKey& k = world.scene->CreateEntity("shots").AddComponent<ScreenshotKey>();
    k.key = key;
    k.file = "shot.png";
    return k;
  }
  // Frames with the key queued down in the first; screenshots asked for.
  int Press(Key key, int frames) {
    world.engine.Service<Input>().QueueKey(key, true);
    int asked = 0;
    for (int i = 0; i < frames; ++i) {
      world.Frame();
      for (const Screen::ScreenshotRequest& r : world.GetScreen().TakeScreenshotRequests()) {
        EXPECT_EQ(r.path, "shot.png");
        EXPECT_EQ(r.superSize, 4);
        ++asked;
      }
    }
    return asked;
  }
  Log log;
  test::RenderTestScene world;
};

TEST_F(ScreenshotKeyTest, ItsKeyDownAsksForOneScreenshot) {
  Add("F12");
  world.Frame();
  EXPECT_EQ(Press(Key::F12, 3), 1);
  EXPECT_EQ(Press(Key::F5, 2), 0);
}

TEST_F(ScreenshotKeyTest, AnUnknownKeyNameIsOneLineAndNoScreenshots) {
  Add("F13");
  world.Frame();
  EXPECT_THAT(world.log, Contains(HasSubstr("ScreenshotKey on \"shots\": no key named \"F13\"")));
  world.log.clear();
  EXPECT_EQ(Press(Key::F12, 2), 0);
}

}  // namespace
}  // namespace tg
