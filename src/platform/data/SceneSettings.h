// SceneSettings: the optional "settings" object of the scene file being
// played, as an engine service replaced with every scene load
// (engine.FindService<SceneSettings>()). Engine modules read their own keys
// from it (a renderer its ambient light, for instance); the loader itself
// gives them no meaning.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/TypeInfo.h"

namespace tg {

struct SceneSettings {
  std::string scene;
  Json values = Json::object();
};

}  // namespace tg
