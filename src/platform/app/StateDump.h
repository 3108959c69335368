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
//     "classes": {"GameManager": {"instance": "GameManager", "sessionStarted": true}, ...},
//     "entities": {
//       "Stage/Player": {"active": true, "tag": "Player", "layer": 8,
//                        "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//                        "components": [{"type": "Player", "enabled": true, "<field>": ...}]},
//       "Stage/Player/slots/slot#2": {"active": false, ...}
//     },
//     "<section>": ...                              one per AddSection ("app", "audio")
//   }
//
// "classes" holds the class-level fields of every registered type that
// declares some (they outlive scenes). Entities are every entity of the
// scene, depth-first, keyed by Entity::Path (a same-named sibling carries its
// rank, "slot#2", the form scripts and reference fields use too), inactive
// ones and their children included: "active" is the entity's own flag, so
// an entity runs when it and every ancestor show true. Placement is in world
// space (rotation in Euler degrees, scale along the entity's own axes).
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
