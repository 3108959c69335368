// ProjectSettings: data/settings.json, the settings of the whole game that
// are data rather than code.
//
//   {
//     "layers": {"0": "Default", "8": "Vehicle", "14": "Items", ...},
//     "physics": {"gravity": [0, -9.81, 0], "ignoredPairs": [["Particle", "Particle"], ...]},
//     "input": {"Fire1": ["Mouse0", "Space"], "Fire2": ["Mouse1", "LeftAlt"]}
//   }
//
// Every section is optional; a missing file gives the defaults. Layer pairs
// may use names (of this file's "layers") or numbers. ApplyProjectSettings
// puts the layer names into the engine and publishes PhysicsSettings and
// InputBindings as engine services.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "platform/data/InputBindings.h"
#include "platform/data/PhysicsSettings.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Engine;

struct ProjectSettings {
  // Layer 0 is "Default" unless the data renames it.
  std::array<std::string, 32> layerNames = [] {
    std::array<std::string, 32> names{};
    names[0] = "Default";
    return names;
  }();
  PhysicsSettings physics;
  InputBindings input = InputBindings::Defaults();
};

// DataError naming the file and the section when the content is wrong.
ProjectSettings ReadProjectSettings(const Json& document, const std::string& source);
// The defaults when the file does not exist.
ProjectSettings LoadProjectSettings(const std::filesystem::path& file);
void ApplyProjectSettings(Engine& engine, const ProjectSettings& settings);

}  // namespace tg
