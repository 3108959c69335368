#include "platform/services/ServiceStandIns.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ServiceRecorder.h"
#include "platform/services/SocialService.h"
#include "support/ScratchDir.h"

namespace tg {
namespace {

TEST(ServiceStandIns, InstallsTheThreeServicesAndPumpsThePublisherBeforeEachFrame) {
  testing_support::ScratchDir dir;
  Log log;
  Engine engine;
  ServiceRecorder& recorder = InstallServiceStandIns(engine, log, {.saveDirectory = dir.path(), .publisherDelay = 0.5f});
  EXPECT_EQ(engine.FindService<ServiceRecorder>(), &recorder);
  ASSERT_NE(engine.FindService<AnalyticsService>(), nullptr);
  ASSERT_NE(engine.FindService<SocialService>(), nullptr);
  PublisherService& publisher = engine.Service<PublisherService>();

  bool called = false;
  publisher.AddReadyListener([&] { called = true; });
  publisher.Initialize();
  // 29 frames are about 0.483 s, still short of the 0.5 s delay.
  for (int i = 0; i < 29; ++i) engine.Frame(1.0f / 60);
  EXPECT_FALSE(called);
  // Two more frames reach about 0.517 s. With only one more, rounding or a pump that still sees
  // the previous frame's clock could leave the delay just unfinished.
  for (int i = 0; i < 2; ++i) engine.Frame(1.0f / 60);
  EXPECT_TRUE(called);
  EXPECT_TRUE(std::filesystem::exists(dir / "analytics.ndjson"));
}

TEST(ServiceStandIns, ZeroDelayMeansReadyBeforeAnyFrame) {
  Log log;
  Engine engine;
  InstallServiceStandIns(engine, log, {.saveDirectory = {}, .publisherDelay = 0});
  // Neither `Initialize` nor a frame has come before this check.
  EXPECT_TRUE(engine.Service<PublisherService>().IsReady());
}

}  // namespace
}  // namespace tg
