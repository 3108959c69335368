// SpriteSet: the named sprites a rich-text label can show inline
// ("<sprite name=coin>").
//
// A resource like any other: data/resources/spritesets/<name>.json lists
// the sprites by the name the text uses and the sprite resource behind it,
//   {"sprites": {"coin": "coin", "energy": "energy_icon"}}
// and labels name the set in their `spriteAsset` field. Sets made in code
// (tests, sprites drawn at load) are put under a name with Resources::Add.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"

namespace tg {

class SpriteSet : public Resource {
 public:
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;

  // nullptr when the set has no sprite of that name.
  const Sprite* Find(std::string_view name) const;
};

// The loader of data/resources/spritesets/<name>.json (registered by InstallUi).
std::shared_ptr<SpriteSet> LoadSpriteSet(Resources& resources, const std::string& name);

}  // namespace tg
