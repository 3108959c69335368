// How an input script turns what it names into screen points. The app
// implements it over the current scene, UI and main camera; tests use a
// table.
//
// All points are screen pixels, origin top-left (see Input.h). An empty
// result means the target cannot be found now; the script then logs one line
// and skips that event.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace tg {

class PointResolver {
 public:
  virtual ~PointResolver() = default;
  // Current screen size in pixels, for scripted screen fractions.
  virtual Vec2 ScreenSize() const = 0;
  // Centre of the first active UI element with this name.
  virtual std::optional<Vec2> UiElementCenter(std::string_view name) const = 0;
  // Where the world entity at this scene path appears on screen.
  virtual std::optional<Vec2> WorldEntityScreenPoint(std::string_view path) const = 0;
};

}  // namespace tg
