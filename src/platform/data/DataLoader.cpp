#include "platform/data/DataLoader.h"

#include "platform/data/DataLocation.h"
#include "platform/data/EntityTreeBuilder.h"
#include "platform/data/JsonText.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneSettings.h"
#include "platform/scene/Engine.h"

namespace tg {

DataLoader::DataLoader(Engine& engine, std::filesystem::path dataDir)
    : engine_(engine), dataDir_(std::move(dataDir)), templates_(engine, dataDir_ / "templates") {}

std::filesystem::path DataLoader::SceneFile(const std::string& name) const {
  return dataDir_ / "scenes" / (name + ".json");
}

std::unique_ptr<Scene> DataLoader::LoadScene(const std::string& name) {
  const std::filesystem::path file = SceneFile(name);
  try {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
      throw DataError(file.generic_string() + ": no such scene file");
    return BuildScene(name, ReadJsonFile(file), file.generic_string());
  } catch (const std::exception& e) {  // DataError, or a module's own exception while the scene was made
    engine_.LogError(e.what());
    return nullptr;
  }
}

std::unique_ptr<Scene> DataLoader::BuildScene(const std::string& name, const Json& document,
                                              const std::string& source) {
  DataLocation at{source};
  if (!document.is_object()) throw DataError(at.Describe("a scene file is an object {\"entities\": [...]}"));
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "entities" && it.key() != "settings")
      throw DataError(at.Describe("unknown key \"" + it.key() + "\" (a scene file has entities, settings)"));
  auto settings = std::make_shared<SceneSettings>();
  settings->scene = name;
  if (auto it = document.find("settings"); it != document.end()) {
    if (!it->is_object()) throw DataError(at.Describe("\"settings\" must be an object"));
    settings->values = *it;
  }

  EntityTreeBuilder builder(engine_, source, [this](const std::string& n) -> Entity& { return templates_.Get(n); });
  if (auto it = document.find("entities"); it != document.end()) {
    if (!it->is_array()) throw DataError(at.Describe("\"entities\" must be a list of entities"));
    for (const Json& entity : *it) builder.AddTree(entity);
  }
  builder.SetFields();

  auto scene = std::make_unique<Scene>(engine_, name);
  engine_.SetService(std::move(settings));
  scene->AddRoots(builder.TakeRoots());
  return scene;
}

bool InstallDataLoader(Engine& engine, const std::filesystem::path& dataDir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec)) {
    engine.LogError("data folder \"" + dataDir.generic_string() + "\" does not exist");
    return false;
  }
  try {
    ApplyProjectSettings(engine, LoadProjectSettings(dataDir / "settings.json"));
  } catch (const DataError& e) {
    engine.LogError(e.what());
    return false;
  }
  engine.resources.dataDir = dataDir;
  auto loader = std::make_shared<DataLoader>(engine, dataDir);
  engine.SetService(loader);
  engine.SetSceneFactory([loader](Engine&, const std::string& name) { return loader->LoadScene(name); });
  return true;
}

}  // namespace tg
