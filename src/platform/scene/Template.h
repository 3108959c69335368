// Template: the root of an entity tree that is not part of the scene, named
// in the data by its template name (data/templates/<name>.json), or an
// entity of the same file given as {"path": "..."}; cloned with Scene::Clone.
//
//   Template bullet;                       // a field of a component
//   if (bullet) scene.Clone(bullet, muzzle, rotation);  // false when none was given
#pragma once

#include <string>

#include "platform/core/Ref.h"

namespace tg {

class Entity;

struct Template {
  Ref<Entity> root;
  std::string name;
  explicit operator bool() const { return static_cast<bool>(root); }
};

}  // namespace tg
