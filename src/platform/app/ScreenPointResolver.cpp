/*
 * Turns names from the input script into screen points by asking the registered locators in turn.
 */
#include "platform/app/ScreenPointResolver.h"

#include <string>

#include "platform/scene/Engine.h"

namespace tg {

Vec2 ScreenPointResolver::ScreenSize() const {
  return {static_cast<float>(engine_.screenWidth), static_cast<float>(engine_.screenHeight)};
}

std::optional<Vec2> ScreenPointResolver::UiElementCenter(std::string_view name) const {
  for (const UiLocator& locate : uiLocators_)
    if (std::optional<Vec2> p = locate(name)) return p;
  return std::nullopt;
}

std::optional<Vec2> ScreenPointResolver::WorldEntityScreenPoint(std::string_view path) const {
  Scene* scene = engine_.CurrentScene();
  // Without a current scene, or an entity at that path, the world locators are not asked at all,
  // so they can take an entity that exists.
  Entity* entity = scene ? scene->Find(std::string(path)) : nullptr;
  if (!entity) return std::nullopt;
  for (const WorldLocator& locate : worldLocators_)
    if (std::optional<Vec2> p = locate(*entity)) return p;
  return std::nullopt;
}

}  // namespace tg
