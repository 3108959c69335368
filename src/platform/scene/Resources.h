// Resources: shared, immutable assets loaded by name from the data folder
// (data/resources/): sounds, materials, meshes, sprites, fonts, the item
// catalogue. Each engine module registers a loader for its resource type;
// a resource is loaded once and then shared.
//
//   resources.RegisterLoader<AudioClip>([](Resources& r, const std::string& name) { ... });
//   std::shared_ptr<AudioClip> clip = resources.Load<AudioClip>("shot");
//
// A loader throws DataError when the resource is missing or malformed; Load
// passes that on (the data loader turns it into one clear error line).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/TypeInfo.h"

namespace tg {

class Engine;

class Resources {
 public:
  using Loader = std::function<std::shared_ptr<Resource>(Resources&, const std::string& name)>;

  // Root of the data folder ("data").
  std::filesystem::path dataDir = "data";
  std::filesystem::path ResourceDir() const { return dataDir / "resources"; }
  // The engine the resources belong to (set by the engine).
  Engine* engine = nullptr;

  template <class R>
  void RegisterLoader(std::function<std::shared_ptr<R>(Resources&, const std::string&)> loader) {
    loaders_[typeid(R)] = [loader](Resources& r, const std::string& n) -> std::shared_ptr<Resource> {
      return loader(r, n);
    };
  }
  bool HasLoader(std::type_index t) const { return loaders_.count(t) > 0; }

  template <class R>
  std::shared_ptr<R> Load(const std::string& name) {
    return std::static_pointer_cast<R>(LoadByType(typeid(R), name));
  }
  std::shared_ptr<Resource> LoadByType(std::type_index type, const std::string& name);

  // Puts a resource made in code under a name (tests, procedural assets).
  template <class R>
  void Add(const std::string& name, std::shared_ptr<R> r) {
    r->resourceName = name;
    cache_[{std::type_index(typeid(R)), name}] = r;
  }
  void Clear() { cache_.clear(); }

 private:
  std::unordered_map<std::type_index, Loader> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> cache_;
};

}  // namespace tg
