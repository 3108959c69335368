// ScreenPointResolver: how the app answers the input script's named targets
// ("press-ui start_btn", "press-world Player/slots/slot").
//
// The modules that know where things appear on screen register locators:
// the UI module one that finds the first active UI element of a name and
// gives its centre, the camera module one that projects a world entity to
// the screen. Locators are asked in the order they were added; the first
// answer counts. A world path is looked up in the current scene first, in
// the form of Entity::Path ("Player/slots/slot#2", the second "slot"). With
// no locator, or no answer, the result is empty and the script logs the
// event as skipped. Points are screen pixels, origin top-left.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/PointResolver.h"

namespace tg {

class Engine;
class Entity;

class ScreenPointResolver : public PointResolver {
 public:
  using UiLocator = std::function<std::optional<Vec2>(std::string_view name)>;
  using WorldLocator = std::function<std::optional<Vec2>(const Entity& entity)>;

  explicit ScreenPointResolver(const Engine& engine) : engine_(engine) {}

  void AddUiLocator(UiLocator locator) { uiLocators_.push_back(std::move(locator)); }
  void AddWorldLocator(WorldLocator locator) { worldLocators_.push_back(std::move(locator)); }

  Vec2 ScreenSize() const override;
  std::optional<Vec2> UiElementCenter(std::string_view name) const override;
  std::optional<Vec2> WorldEntityScreenPoint(std::string_view path) const override;

 private:
  const Engine& engine_;
  std::vector<UiLocator> uiLocators_;
  std::vector<WorldLocator> worldLocators_;
};

}  // namespace tg
