/*
 * Serves a resource from the cache, keyed by type and name, and runs the type's loader only on a
 * miss.
 */
#include "platform/scene/Resources.h"

namespace tg {

std::shared_ptr<Resource> Resources::LoadByType(std::type_index type, const std::string& name) {
  auto key = std::make_pair(type, name);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) throw DataError("no loader for the resource type of \"" + name + "\"");
  std::shared_ptr<Resource> r = loader->second(*this, name);
  if (!r) throw DataError("no resource named \"" + name + "\"");
  r->resourceName = name;
  // Reached only when the loader succeeded, so a failed name is tried afresh next time.
  cache_[key] = r;
  return r;
}

}  // namespace tg
