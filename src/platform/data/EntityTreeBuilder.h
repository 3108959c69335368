// EntityTreeBuilder: turns the entity objects of one data file into entity
// trees that belong to no scene yet, in two passes.
//
//   EntityTreeBuilder b(engine, "data/scenes/Main.json", templates);
//   for (const Json& e : doc["entities"]) b.AddTree(e);   // pass one: the trees
//   b.SetFields();                                        // pass two: field values
//   scene.AddRoots(b.TakeRoots());
//
// Pass one makes every entity (name, active flag, tag, layer, placement,
// children) and every component with its fresh values and enabled flag; pass
// two sets the components' fields from the data. Because the whole file
// exists before any field is set, a reference by path may point anywhere in
// the file, forward too. Paths start at the file's top-level entities
// ("Stage/LevelInstance"; in a template file the root's own name comes first).
//
// Trees are at most kMaxEntityDepth levels deep, template instances
// counted with their own trees, so that everything walking a tree later
// (activation, paths, copies, the dump) stays far from the stack's end.
//
// Every mistake throws one DataError naming file, entity path, component and
// field (see DataLocation). The builder is also the LoadContext the codecs
// see while it sets fields.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Entity.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Engine;
struct DataLocation;

constexpr int kMaxEntityDepth = 64;

class EntityTreeBuilder : public LoadContext {
 public:
  // The root of a template by name; throws DataError when it cannot load.
  using TemplateLookup = std::function<Entity&(const std::string& name)>;

  EntityTreeBuilder(Engine& engine, std::string source, TemplateLookup templates);

  // Pass one for one top-level entity object; `defaultName` names it when
  // the data does not.
  Entity& AddTree(const Json& entity, const std::string& defaultName = "Entity");
  // Pass two for everything added so far.
  void SetFields();
  // From now on a bad entity key, component or field is added to `errors`
  // and skipped instead of thrown, so that one pass finds every mistake of
  // the file (a mistake that leaves nothing to go on is still thrown).
  void CollectErrors(std::vector<std::string>& errors) { errors_ = &errors; }
  // Hands over the top-level entities; paths keep resolving to them.
  std::vector<std::unique_ptr<Entity>> TakeRoots();

  const std::string& Source() const { return source_; }

  // LoadContext
  Entity* ResolveEntity(const std::string& path) override;
  Entity* ResolveTemplate(const std::string& name) override;
  Resources& GetResources() override;
  int LayerFromName(const std::string& name) override;

 private:
  struct PendingFields {
    Component* component;
    const Json* data;
  };

  Entity& BuildEntity(const Json& data, Entity* parent, const std::string& placeholder, const std::string& defaultName);
  void ApplyEntityKey(Entity& e, const std::string& key, const Json& value);
  void BuildComponent(const Json& data, Entity& e, size_t index);
  int ReadLayer(const Json& value);
  // Runs one step of the build; a DataError of it is collected when errors
  // are being collected, thrown otherwise.
  template <class F>
  void Step(F&& step);

  Engine& engine_;
  std::string source_;
  TemplateLookup templates_;
  std::vector<std::unique_ptr<Entity>> owned_;
  std::vector<Entity*> roots_;
  std::vector<PendingFields> pending_;
  std::vector<std::string>* errors_ = nullptr;
};

}  // namespace tg
