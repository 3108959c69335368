/*
 * Turns the settings document into one ProjectSettings value and hands that to the engine. The
 * value starts with the defaults and the section readers overwrite what the data gives, so absent
 * sections keep theirs. The readers throw a bare reason, to which ReadProjectSettings adds the
 * source and the section. Nothing touches the engine before ApplyProjectSettings, so a document
 * that fails to read leaves it as it was.
 */
#include "platform/data/ProjectSettings.h"

#include <charconv>
#include <memory>

#include "platform/data/DataLocation.h"
#include "platform/data/JsonText.h"
#include "platform/scene/Engine.h"

namespace tg {
namespace {

void ReadLayers(const Json& j, ProjectSettings& out) {
  if (!j.is_object()) throw DataError("expected {\"<number>\": \"<name>\", ...}, got " + ShortJson(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    int layer = -1;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "8x"; "-1" and "32" parse but fall outside the 32 slots of layerNames.
    if (ec != std::errc() || end != key.data() + key.size() || layer < 0 || layer > 31)
      throw DataError("\"" + key + "\" is not a layer number 0..31");
    if (!it.value().is_string() || it.value().get<std::string>().empty())
      throw DataError("layer " + key + ": expected a name, got " + ShortJson(it.value()));
    out.layerNames[layer] = it.value().get<std::string>();
  }
  // Runs over the merged table, defaults included: {"5": "Default"} alone collides with the preset
  // name of layer 0, unless "0" is renamed too. Unnamed slots may repeat. Distinct names let
  // LayerOf stop at its first match.
  for (int a = 0; a < 32; ++a)
    for (int b = a + 1; b < 32; ++b)
      if (!out.layerNames[a].empty() && out.layerNames[a] == out.layerNames[b])
        throw DataError("layers " + std::to_string(a) + " and " + std::to_string(b) + " are both named \"" +
                        out.layerNames[a] + "\"");
}

int LayerOf(const Json& j, const ProjectSettings& s) {
  if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 32) return j.get<int>();
  if (j.is_string())
    for (int i = 0; i < 32; ++i)
      if (s.layerNames[i] == j.get<std::string>()) return i;
  throw DataError("unknown layer " + ShortJson(j));
}

void ReadPhysics(const Json& j, ProjectSettings& out) {
  if (!j.is_object()) throw DataError("expected {\"gravity\": ..., \"ignoredPairs\": ...}, got " + ShortJson(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "gravity") {
      LoadFloats<3>(&out.physics.gravity.x, it.value(), "gravity [x, y, z]");
    } else if (it.key() == "ignoredPairs") {
      if (!it.value().is_array()) throw DataError("ignoredPairs: expected a list of [layer, layer]");
      for (const Json& pair : it.value()) {
        if (!pair.is_array() || pair.size() != 2)
          throw DataError("ignoredPairs: expected [layer, layer], got " + ShortJson(pair));
        // Names resolve against out.layerNames, so ReadLayers must have run before. With {"8":
        // "Vehicle"} the pair ["Vehicle", 0] is stored as (8, 0); the order within a pair is free,
        // as Interacts tests both ways.
        out.physics.ignoredPairs.emplace_back(LayerOf(pair[0], out), LayerOf(pair[1], out));
      }
    } else {
      throw DataError("unknown key \"" + it.key() + "\" (physics has gravity, ignoredPairs)");
    }
  }
}

void ReadInput(const Json& j, ProjectSettings& out) {
  if (!j.is_object()) throw DataError("expected {\"Fire1\": [...], \"Fire2\": [...]}, got " + ShortJson(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::optional<VirtualButton> button = VirtualButtonFromName(it.key());
    if (!button) throw DataError("\"" + it.key() + "\" is not a virtual button (Fire1, Fire2)");
    if (!it.value().is_array()) throw DataError(it.key() + ": expected a list of keys and mouse buttons");
    InputBindings::Binding binding;
    for (const Json& source : it.value()) {
      std::string name = source.is_string() ? source.get<std::string>() : std::string();
      // "Mouse1" has six characters and yields button 1; "Mouse3" and "Mouse10" fail this test and
      // are tried as key names instead.
      if (name.size() == 6 && name.rfind("Mouse", 0) == 0 && name[5] >= '0' && name[5] <= '2') {
        binding.mouseButtons.push_back(name[5] - '0');
      } else if (std::optional<Key> key = KeyFromName(name)) {
        binding.keys.push_back(*key);
      } else {
        throw DataError(it.key() + ": " + ShortJson(source) + " is neither a key name nor Mouse0..Mouse2");
      }
    }
    // Assigned whole, not merged: a listed button loses its default sources, and an empty list
    // leaves it with none, while a button absent from the data keeps its defaults.
    out.input.Of(*button) = std::move(binding);
  }
}

}  // namespace

ProjectSettings ReadProjectSettings(const Json& document, const std::string& source) {
  ProjectSettings out;
  DataLocation at{source};
  if (!document.is_object()) throw DataError(at.Describe("expected an object of settings"));
  // Layers first: the physics section may name them.
  const char* order[] = {"layers", "physics", "input"};
  for (const char* section : order) {
    auto it = document.find(section);
    if (it == document.end()) continue;
    at.field = section;
    try {
      if (at.field == "layers") ReadLayers(*it, out);
      else if (at.field == "physics") ReadPhysics(*it, out);
      else ReadInput(*it, out);
    } catch (const DataError& e) {
      throw DataError(at.Describe(e.what()));
    }
  }
  // Checked last, so a mistake inside a known section is reported before an unknown section name.
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "layers" && it.key() != "physics" && it.key() != "input")
      throw DataError(DataLocation{source}.Describe("unknown section \"" + it.key() +
                                                    "\" (settings have layers, physics, input)"));
  return out;
}

ProjectSettings LoadProjectSettings(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return ProjectSettings{};
  return ReadProjectSettings(ReadJsonFile(file), file.generic_string());
}

void ApplyProjectSettings(Engine& engine, const ProjectSettings& settings) {
  engine.layerNames = settings.layerNames;
  // The services get their own copies, so changing `settings` afterwards does not reach them.
  engine.SetService(std::make_shared<PhysicsSettings>(settings.physics));
  engine.SetService(std::make_shared<InputBindings>(settings.input));
}

}  // namespace tg
