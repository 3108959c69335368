// SpriteSet: the named sprites that rich text places inline
// ("<sprite name=coin>"). A resource, authored in
// data/resources/spritesets/<name>.json as {"sprites": ["coin", "energy"]},
// each entry a sprite resource name that is also its name in the text.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class SpriteSet : public Resource {
 public:
  std::map<std::string, std::shared_ptr<Sprite>> sprites;

  // nullptr when the set has no sprite of that name.
  const Sprite* Find(const std::string& name) const;
};

}  // namespace tg
