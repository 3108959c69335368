#include "platform/services/ServiceStandIns.h"

#include <memory>

#include "platform/scene/Engine.h"
#include "platform/services/AnalyticsStandIn.h"
#include "platform/services/ServiceRecorder.h"
#include "platform/services/SocialStandIn.h"

namespace tg {

ServiceRecorder& InstallServiceStandIns(Engine& engine, Log& log, const StandInDef& def) {
  std::filesystem::path file;
  if (!def.saveDirectory.empty()) file = def.saveDirectory / ServiceRecorder::kFileName;
  // Keeps a pointer to the engine's time, so the engine must outlive the recorder's use.
  auto recorder = std::make_shared<ServiceRecorder>(file, log, &engine.time);
  auto publisher = std::make_shared<PublisherStandIn>(recorder, def.publisherDelay);

  engine.SetService<ServiceRecorder>(recorder);
  engine.SetService<AnalyticsService>(std::make_shared<AnalyticsStandIn>(recorder));
  engine.SetService<PublisherService>(publisher);
  engine.SetService<SocialService>(std::make_shared<SocialStandIn>(recorder, def.socialInitialized));
  // The hook shares ownership of the publisher; each install call adds another hook.
  engine.beforeFrame.push_back([publisher] { publisher->Update(); });
  return *recorder;
}

}  // namespace tg
