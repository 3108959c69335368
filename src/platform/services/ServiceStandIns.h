// Installing the shipped stand-ins for the three outside services.
//
// The app calls InstallServiceStandIns once at launch, after the save
// directory exists:
//
//   ServiceRecorder& record = InstallServiceStandIns(engine, log,
//       {.saveDirectory = saveDir, .publisherDelay = options.publisherDelay});
//
// It puts an AnalyticsStandIn, a PublisherStandIn and a SocialStandIn into
// the engine's services under their interfaces (AnalyticsService,
// PublisherService, SocialService), the shared ServiceRecorder under its own
// type (the state dump reads it there), and adds a before-frame hook that
// lets the publisher report readiness on the main thread. The services
// outlive every scene, as the real SDKs outlive the game's scenes.
#pragma once

#include <filesystem>

#include "platform/services/PublisherStandIn.h"

namespace tg {

class Engine;
class Log;
class ServiceRecorder;

struct StandInDef {
  std::filesystem::path saveDirectory;  // where "analytics.ndjson" goes; empty: no file
  float publisherDelay = PublisherStandIn::kDefaultReadyDelay;  // real seconds after Initialize; 0: ready at once
  bool socialInitialized = true;
};

ServiceRecorder& InstallServiceStandIns(Engine& engine, Log& log, const StandInDef& def);

}  // namespace tg
