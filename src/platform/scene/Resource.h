// Resource: the base of everything loaded by name from data/resources/
// (sounds, materials, meshes, sprites, fonts, the item catalogue). Resources
// are shared and immutable after load; `Resources` keeps them by name and a
// component field of type std::shared_ptr<R> names one in the data.
#pragma once

#include <string>

namespace tg {

class Resource {
 public:
  virtual ~Resource() = default;
  std::string resourceName;
};

}  // namespace tg
