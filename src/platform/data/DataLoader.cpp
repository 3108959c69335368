/*
 * Makes scenes from JSON files and checks scene and template files without making a scene. Both
 * paths use an EntityTreeBuilder, which first builds the entity trees and then, in SetFields,
 * loads the component fields. Below LoadScene problems travel as exceptions; LoadScene turns them
 * into one log line and a null result. InstallDataLoader has to succeed before the engine can load
 * scenes by name this way, since it applies the project settings and registers the loader as scene
 * factory.
 */
#include "platform/data/DataLoader.h"

#include "platform/core/ErrorText.h"

#include "platform/data/DataLocation.h"
#include "platform/data/EntityTreeBuilder.h"
#include "platform/data/JsonText.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneSettings.h"
#include "platform/scene/Engine.h"

namespace tg {

// templates_ reads dataDir_ because the parameter has been moved from by then, so dataDir_ must
// stay declared before templates_ in the class.
DataLoader::DataLoader(Engine& engine, std::filesystem::path dataDir)
    : engine_(engine), dataDir_(std::move(dataDir)), templates_(engine, dataDir_ / "templates") {}

std::filesystem::path DataLoader::SceneFile(const std::string& name) const {
  return dataDir_ / "scenes" / (name + ".json");
}

std::unique_ptr<Scene> DataLoader::LoadScene(const std::string& name) {
  const std::filesystem::path file = SceneFile(name);
  try {
    std::error_code ec;
    // With an error_code the test returns false instead of throwing, so a path that cannot be
    // examined ends in the same message as a missing file.
    if (!std::filesystem::is_regular_file(file, ec))
      throw DataError(file.generic_string() + ": no such scene file");
    return BuildScene(name, ReadJsonFile(file), file.generic_string());
  } catch (const std::exception& e) {  // DataError, or a module's own exception while the scene was made
    engine_.LogError(ErrorText(e));
    return nullptr;
  }
}

std::unique_ptr<Scene> DataLoader::BuildScene(const std::string& name, const Json& document,
                                              const std::string& source) {
  auto settings = std::make_shared<SceneSettings>();
  settings->scene = name;
  EntityTreeBuilder builder(engine_, source, [this](const std::string& n) -> Entity& { return templates_.Get(n); });
  ReadSceneDocument(document, source, builder, *settings);
  // Waits until the whole document is read, because a field may name an entity that stands later
  // in the file.
  builder.SetFields();

  auto scene = std::make_unique<Scene>(engine_, name);
  // Comes after SetFields, so data that fails to load leaves the previous SceneSettings in place,
  // and before AddRoots, so the new settings are there when the entities enter the scene.
  engine_.SetService(std::move(settings));
  scene->AddRoots(builder.TakeRoots());
  return scene;
}

void DataLoader::ReadSceneDocument(const Json& document, const std::string& source, EntityTreeBuilder& builder,
                                   SceneSettings& settings) {
  DataLocation at{source};
  if (!document.is_object()) throw DataError(at.Describe("a scene file is an object {\"entities\": [...]}"));
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "entities" && it.key() != "settings")
      throw DataError(at.Describe("unknown key \"" + it.key() + "\" (a scene file has entities, settings)"));
  if (auto it = document.find("settings"); it != document.end()) {
    if (!it->is_object()) throw DataError(at.Describe("\"settings\" must be an object"));
    settings.values = *it;
  }
  if (auto it = document.find("entities"); it != document.end()) {
    if (!it->is_array()) throw DataError(at.Describe("\"entities\" must be a list of entities"));
    for (const Json& entity : *it) builder.AddTree(entity);
  }
}

std::vector<std::string> DataLoader::CheckScene(const std::string& name) {
  return CheckFile(SceneFile(name), [&](EntityTreeBuilder& builder, const Json& document) {
    // Local and dropped afterwards, so a check does not replace the SceneSettings held by the
    // engine.
    SceneSettings settings;
    ReadSceneDocument(document, SceneFile(name).generic_string(), builder, settings);
  });
}

std::vector<std::string> DataLoader::CheckTemplate(const std::string& name) {
  return CheckFile(templates_.Directory() / (name + ".json"), [&](EntityTreeBuilder& builder, const Json& document) {
    // A name such as "Levels/Level 1" gives the root the default name "Level 1".
    builder.AddTree(document, std::filesystem::path(name).filename().string());
  });
}

std::vector<std::string> DataLoader::CheckFile(const std::filesystem::path& file,
                                               const std::function<void(EntityTreeBuilder&, const Json&)>& read) {
  std::vector<std::string> errors;
  try {
    const Json document = ReadJsonFile(file);
    EntityTreeBuilder builder(engine_, file.generic_string(),
                              [this](const std::string& n) -> Entity& { return templates_.Get(n); });
    // Set before reading, so that a DataError inside a builder step is added to the list and the
    // next step still runs.
    builder.CollectErrors(errors);
    read(builder, document);
    builder.SetFields();
  } catch (const DataError& e) {  // a mistake that leaves nothing to go on
    errors.push_back(e.what());
  }
  return errors;
}

bool InstallDataLoader(Engine& engine, const std::filesystem::path& dataDir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec)) {
    engine.LogError("data folder \"" + dataDir.generic_string() + "\" does not exist");
    return false;
  }
  try {
    ApplyProjectSettings(engine, LoadProjectSettings(dataDir / "settings.json"));
  } catch (const std::exception& e) {  // DataError, or a value the settings' reader could not take
    engine.LogError(ErrorText(e));
    return false;
  }
  engine.resources.dataDir = dataDir;
  auto loader = std::make_shared<DataLoader>(engine, dataDir);
  engine.SetService(loader);
  // The lambda holds its own share of the loader, which therefore lives at least as long as the
  // factory.
  engine.SetSceneFactory([loader](Engine&, const std::string& name) { return loader->LoadScene(name); });
  return true;
}

}  // namespace tg
