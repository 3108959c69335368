// StateDump: the game's state as one JSON document, for --state-out and
// --state-at, tests and tools.
//
//   {
//     "frame": 600, "time": 10.0, "unscaledTime": 10.0, "timeSinceLevelLoad": 10.0,
//     "timeScale": 1, "scene": "Main",
//     "store": {"coins": 100, "level": 2},          the key-value store
//     "log": ["Corvane Ready", ...],                the last log lines
//     "events": [{"service": "analytics", ...}],    outside-service events (EventRecord)
//     "input": {"pointer": {"held": false, "position": [540, 960]}, "keys": [], "buttons": [], "scroll": 0},
//     "entities": {
//       "Stage/Player": {"active": true, "tag": "Player", "layer": 8,
//                        "position": [x, y, z], "rotation": [x, y, z],
//                        "components": [{"type": "Player", "enabled": true, "<field>": ...}]},
//       "Stage/Player/ghost": {"active": false, "tag": ..., "layer": ..., "position": ..., "rotation": ...}
//     },
//     "<section>": ...                              one per AddSection ("app", "audio")
//   }
//
// Entities are listed depth-first by path, every entity that is active in
// the hierarchy, plus each inactive entity directly under an active one
// (without its components or children), so a switched-off node shows as
// "active": false. A second entity with the same path gets "#2", "#3"...
// Components show every field their type declares, in the same shape as the
// scene files, so new component types appear without any work here.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/TypeInfo.h"

namespace tg {

class Component;
class Engine;
class Entity;
class Log;
class Scene;

class StateDump {
 public:
  explicit StateDump(const Engine& engine) : engine_(engine) {}

  // A section of a module's own, built at every dump.
  void AddSection(std::string name, std::function<Json()> build);

  Json Build() const;
  // Written atomically (missing folders are made); false after one log line.
  bool Write(const std::filesystem::path& file, Log& log) const;

  // "out/state.json" at frame 120 -> "out/state.120.json".
  static std::filesystem::path FileAtFrame(const std::filesystem::path& file, int64_t frame);
  static Json DumpEntities(const Scene& scene);
  static Json DumpComponent(const Component& component);

 private:
  const Engine& engine_;
  std::vector<std::pair<std::string, std::function<Json()>>> sections_;
};

}  // namespace tg
