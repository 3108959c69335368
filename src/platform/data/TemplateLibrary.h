// TemplateLibrary: the entity trees of data/templates/, by name.
//
// A template is one root entity per file (data/templates/<name>.json, names
// may have sub-folders: "effects/Explosion"). It is loaded the first time
// something names it (a Template field of a scene, of another template or of
// a resource), then kept for the whole run: a scene reload finds it ready.
// Templates are never part of a scene; Scene::Clone copies them in.
//
// Templates may name each other in a cycle: a template is known by name as
// soon as its tree exists, before its fields are set, so a template that
// names one being loaded gets its root. Instances are copies, though: a
// template whose tree holds an instance of itself, directly or through
// others, is an error naming the templates of the cycle. A template that
// cannot load is remembered with its error, which every later request
// repeats.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tg {

class Engine;
class Entity;

class TemplateLibrary {
 public:
  TemplateLibrary(Engine& engine, std::filesystem::path directory);
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // The template's root, loading it now if needed; DataError when it cannot load.
  Entity& Get(const std::string& name);
  bool IsLoaded(const std::string& name) const { return loaded_.count(name) > 0; }
  size_t LoadedCount() const { return loaded_.size(); }
  const std::filesystem::path& Directory() const { return directory_; }

 private:
  Entity& Load(const std::string& name);

  Engine& engine_;
  std::filesystem::path directory_;
  std::unordered_map<std::string, std::unique_ptr<Entity>> loaded_;
  std::unordered_map<std::string, std::string> failed_;
  // Templates whose trees are being built, outermost first.
  std::vector<std::string> building_;
};

}  // namespace tg
