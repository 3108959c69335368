/*
 * Finds a sprite by exact name; the set keeps ownership.
 */
#include "platform/render/SpriteSet.h"

namespace tg {

const Sprite* SpriteSet::Find(const std::string& n) const {
  auto it = sprites.find(n);
  return it != sprites.end() ? it->second.get() : nullptr;
}

}  // namespace tg
