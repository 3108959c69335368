/*
 * Builds one JSON object from the engine's current state: time, scene, store, log, events, input,
 * class fields and the entity tree. The registered sections are added after these, and a last pass
 * shortens the floats of the whole result. Services that are not installed leave empty values or
 * no entry, so a dump also works on a partly equipped engine. Write puts the text into a file,
 * replacing it atomically.
 */
#include "platform/app/StateDump.h"

#include <charconv>
#include <cstdlib>

#include "platform/core/CharConv.h"
#include "platform/data/EventRecord.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/JsonDump.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/KeyValueStore.h"

namespace tg {
namespace {

// Every number is shown at the precision the engine keeps (32-bit floats):
// the shortest text that reads back as the same float, so a colour of 0.19
// shows as 0.19 and not as 0.18999999761581421, and never as -0.
void ShortenFloats(Json& j) {
  if (j.is_number_float()) {
    float f = static_cast<float>(j.get<double>());
    // Negative zero compares equal to zero, so this assignment drops its sign.
    if (f == 0) f = 0;
    // ToChars writes no terminator and strtod needs one, so the last byte is kept free for it.
    char text[32];
    auto [end, ec] = ToChars(text, text + sizeof text - 1, f);
    *end = '\0';
    // The value goes from double to float to text and back: 0.18999999761581421 becomes the text
    // 0.19, then the double nearest to 0.19, which the JSON writer prints as 0.19.
    j = std::strtod(text, nullptr);
  } else if (j.is_structured()) {
    for (Json& element : j) ShortenFloats(element);
  }
}

// Entities of all depths land side by side in one flat object, keyed by path; a parent is added
// before its children.
void DumpTree(const Entity& e, Json& out) {
  std::string key = e.Path();
  // Paths are unique unless a name holds a "/"; such an entity is still shown.
  for (int n = 2; out.contains(key); ++n) key = e.Path() + "#" + std::to_string(n);
  Json components = Json::array();
  for (const auto& c : e.Components()) components.push_back(StateDump::DumpComponent(*c));
  out[key] = {{"active", e.ActiveSelf()},
              {"tag", e.Tag()},
              {"layer", e.Layer()},
              {"position", DumpValue(e.Position())},
              {"rotation", DumpValue(e.Rotation())},
              {"scale", DumpValue(e.LossyScale())},
              {"components", std::move(components)}};
  for (size_t i = 0; i < e.ChildCount(); ++i) DumpTree(*e.Child(i), out);
}

// Indexing `out` creates the entry, so a type without class fields does not appear at all.
Json DumpClasses(const TypeRegistry& types) {
  Json out = Json::object();
  for (const auto& [name, type] : types.All())
    for (const ClassFieldInfo& field : type->classFields) field.dump(out[name][field.name]);
  return out;
}

Json DumpInput(const Input& input) {
  Json keys = Json::array();
  // Walks the whole enumeration, relying on its values running from 0 to Count without gaps, and
  // lists only what is held now.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k)
    if (input.GetKey(static_cast<Key>(k))) keys.push_back(std::string(KeyName(static_cast<Key>(k))));
  Json buttons = Json::array();
  for (int b = 0; b < static_cast<int>(VirtualButton::Count); ++b) {
    std::string_view name = VirtualButtonName(static_cast<VirtualButton>(b));
    if (input.GetButton(name)) buttons.push_back(std::string(name));
  }
  return {{"pointer", {{"held", input.GetPointer()}, {"position", DumpValue(input.PointerPosition())}}},
          {"keys", std::move(keys)},
          {"buttons", std::move(buttons)},
          {"scroll", input.ScrollDelta()}};
}

}  // namespace

// The function is kept and called again at every Build, so whatever it refers to must live as long
// as the dump does.
void StateDump::AddSection(std::string name, std::function<Json()> build) {
  sections_.emplace_back(std::move(name), std::move(build));
}

Json StateDump::DumpComponent(const Component& component) {
  const TypeInfo& type = component.Type();
  Json out = DumpFields(type, static_cast<const void*>(&component));
  // Written after the fields, so a component field called type or enabled would be replaced by
  // these.
  out["type"] = type.name;
  out["enabled"] = component.Enabled();
  return out;
}

Json StateDump::DumpEntities(const Scene& scene) {
  Json out = Json::object();
  for (Entity* root : scene.Roots()) DumpTree(*root, out);
  return out;
}

Json StateDump::Build() const {
  const Time& t = engine_.time;
  Json dump = {{"frame", t.frameCount},
               {"time", t.time},
               {"unscaledTime", t.unscaledTime},
               {"timeSinceLevelLoad", t.TimeSinceLevelLoad()},
               {"timeScale", t.timeScale}};
  const Scene* scene = engine_.CurrentScene();
  // A default Json is null, which is how a dump taken without a current scene shows.
  dump["scene"] = scene ? Json(scene->Name()) : Json();

  Json store = Json::object();
  if (const KeyValueStore* s = engine_.FindService<KeyValueStore>())
    for (const auto& [key, value] : s->Values()) store[key] = value;
  dump["store"] = std::move(store);

  const Log* log = engine_.FindService<Log>();
  dump["log"] = log ? Json(log->RecentLines()) : Json::array();

  const EventRecord* events = engine_.FindService<EventRecord>();
  dump["events"] = events ? Json(events->Events()) : Json::array();

  // Unlike store, log and events, this key is left out altogether when there is no Input.
  if (const Input* input = engine_.FindService<Input>()) dump["input"] = DumpInput(*input);
  dump["classes"] = DumpClasses(engine_.types);
  dump["entities"] = scene ? DumpEntities(*scene) : Json::object();
  // A section named like one of the entries above replaces it, and of two sections with one name
  // the later wins.
  for (const auto& [name, build] : sections_) dump[name] = build();
  // Must come last, so that numbers from the added sections are shortened too.
  ShortenFloats(dump);
  return dump;
}

bool StateDump::Write(const std::filesystem::path& file, Log& log) const {
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, the file write below fails
  // and is logged with its own reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  // Text from outside (script targets, paths, quoted save files) may not be
  // UTF-8; such bytes are written replaced rather than failing the dump.
  const std::string text = Build().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (WriteFileAtomically(file, text, error)) return true;
  log.Error("cannot write the state dump " + file.generic_string() + ": " + error);
  return false;
}

// The frame number goes between stem and extension: out/state.json at frame 120 gives
// out/state.120.json, so dumps of several frames do not overwrite each other.
std::filesystem::path StateDump::FileAtFrame(const std::filesystem::path& file, int64_t frame) {
  std::filesystem::path out = file;
  out.replace_filename(file.stem().string() + "." + std::to_string(frame) + file.extension().string());
  return out;
}

}  // namespace tg
