// UiPoints: screen points of UI elements, for the input script's point
// resolver ("press the element named start_btn").
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace tg {

class Scene;

// The screen centre (top-left pixels, y down) of the first active UI
// element named `name`: canvases in drawing order, each depth-first; none
// when no canvas has such an active element.
std::optional<Vec2> UiElementCenter(Scene& scene, std::string_view name);

}  // namespace tg
