/*
 * Loads a set of named sprites from its JSON file and looks them up by name. The loader checks the
 * file's shape, then loads each listed sprite through Resources; a DataError on bad data leaves no
 * partly filled set behind.
 */
#include "platform/ui/SpriteSet.h"

#include <fstream>

namespace tg {

const Sprite* SpriteSet::Find(std::string_view name) const {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second.get();
}

std::shared_ptr<SpriteSet> LoadSpriteSet(Resources& resources, const std::string& name) {
  const auto path = resources.ResourceDir() / "spritesets" / (name + ".json");
  std::ifstream in(path);
  if (!in) throw DataError("no sprite set \"" + name + "\" (" + path.string() + ")");
  // Parse exceptions are turned off, so broken syntax arrives as a discarded value and is reported
  // below with the file's path.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object())
    throw DataError("sprite set \"" + name + "\" (" + path.string() + ") is not {\"sprites\": {name: sprite}}");
  auto set = std::make_shared<SpriteSet>();
  for (const auto& [key, value] : j["sprites"].items()) {
    if (!value.is_string())
      throw DataError("sprite set \"" + name + "\": \"" + key + "\" should name a sprite, got " + value.dump());
    set->sprites[key] = resources.Load<Sprite>(value.get<std::string>());
  }
  return set;
}

}  // namespace tg
