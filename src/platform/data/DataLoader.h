// DataLoader: scenes and templates from the data folder.
//
// The app installs it once (InstallDataLoader), which reads
// data/settings.json (layer names, PhysicsSettings, InputBindings), puts the
// loader into the engine's services and makes it the engine's scene factory,
// so that engine.LoadScene("Main") builds data/scenes/Main.json.
//
// A scene file is
//   {"entities": [<entity>, ...], "settings": {...}}
// where an entity is
//   {"name": "Player", "active": true, "tag": "Player", "layer": 8 or "Vehicle",
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "Weapon", "damage": 2, "enabled": false}, ...],
//    "children": [<entity>, ...]}
// Every key is optional (name "Entity", active, tag "Untagged", layer 0,
// placement at rest). Component keys other than "type" and "enabled" are the
// fields the component type declares; missing ones keep the fresh value.
// Field references: an entity or component by path from the file's
// top-level entities ("Canvas/HUD/coins"), a template by name ("Bullet") or
// as {"path": "Levels/Level 1"}, a resource by name. The optional "settings"
// object is published as SceneSettings for the modules that read it.
//
// Bad data is one error line naming file, entity path, component and field
// (see EntityTreeBuilder); the scene is then not built and LoadScene returns
// null, which makes the engine stop with a non-zero exit code.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/TemplateLibrary.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Engine;
class EntityTreeBuilder;
class Scene;
struct SceneSettings;

class DataLoader {
 public:
  DataLoader(Engine& engine, std::filesystem::path dataDir);

  const std::filesystem::path& DataDir() const { return dataDir_; }
  std::filesystem::path SceneFile(const std::string& name) const;
  TemplateLibrary& Templates() { return templates_; }

  // data/scenes/<name>.json as a new scene; null after one error line.
  std::unique_ptr<Scene> LoadScene(const std::string& name);
  // A scene from a document already read (tests, tools); DataError on bad data.
  std::unique_ptr<Scene> BuildScene(const std::string& name, const Json& document, const std::string& source);

  // Every mistake of one scene or template file, one line each (none when
  // it loads). The trees are built and their fields set, then dropped:
  // nothing is created or started. Templates it names load as usual, so
  // their own mistakes show as one line where they are named.
  std::vector<std::string> CheckScene(const std::string& name);
  std::vector<std::string> CheckTemplate(const std::string& name);

 private:
  // The entities of a scene document into `builder`, its "settings" into `settings`.
  void ReadSceneDocument(const Json& document, const std::string& source, EntityTreeBuilder& builder,
                         SceneSettings& settings);
  std::vector<std::string> CheckFile(const std::filesystem::path& file,
                                     const std::function<void(EntityTreeBuilder&, const Json&)>& read);

  Engine& engine_;
  std::filesystem::path dataDir_;
  TemplateLibrary templates_;
};

// Reads the settings, publishes the loader and sets the scene factory. False
// after one error line when the folder or its settings cannot be used.
bool InstallDataLoader(Engine& engine, const std::filesystem::path& dataDir);

}  // namespace tg
