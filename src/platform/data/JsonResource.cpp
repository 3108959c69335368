/*
 * Fills a record object from a JSON file in the resource folder: check the name, parse the file,
 * then let LoadFields write the fields in place. While LoadFields runs, references inside the
 * record come back through ResourceContext, which takes templates from the DataLoader service and
 * layer numbers from the engine, and refuses entities. Nothing is cached here, so each call reads
 * the file again.
 */
#include "platform/data/JsonResource.h"

#include "platform/data/DataLoader.h"
#include "platform/data/JsonText.h"
#include "platform/scene/Engine.h"

namespace tg {
namespace {

// What a record resource may refer to: templates and resources, no entities.
class ResourceContext : public LoadContext {
 public:
  explicit ResourceContext(Resources& resources) : resources_(resources) {}

  Entity* ResolveEntity(const std::string& path) override {
    throw DataError("a resource cannot refer to the entity \"" + path + "\"");
  }
  Entity* ResolveTemplate(const std::string& name) override {
    // Looked up when a template is actually named, so a record without template references loads
    // even where there is no engine or loader.
    DataLoader* loader = resources_.engine ? resources_.engine->FindService<DataLoader>() : nullptr;
    if (!loader) throw DataError("no template \"" + name + "\": templates are not available here");
    return &loader->Templates().Get(name);
  }
  Resources& GetResources() override { return resources_; }
  int LayerFromName(const std::string& name) override {
    return resources_.engine ? resources_.engine->LayerFromName(name) : -1;
  }

 private:
  Resources& resources_;
};

}  // namespace

void ReadJsonRecordFile(Resources& resources, const std::string& name, const TypeInfo& type, void* object) {
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
    throw DataError("\"" + name + "\" is not a resource name");
  const std::filesystem::path file = resources.ResourceDir() / (name + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw DataError("no resource \"" + name + "\" (" + file.generic_string() + " does not exist)");
  Json document = ReadJsonFile(file);
  ResourceContext ctx(resources);
  // Just the field pass is wrapped: parse errors from ReadJsonFile already start with the file
  // name, and wrapping them would print it twice.
  try {
    LoadFields(type, object, document, ctx);
  } catch (const std::exception& e) {
    throw DataError(file.generic_string() + ": " + e.what());
  }
}

}  // namespace tg
