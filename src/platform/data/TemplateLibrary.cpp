/*
 * Loads template trees on first request and keeps them, so later requests return the same Entity.
 * Get looks in loaded_, then in failed_, then checks building_ for a cycle, and calls Load when
 * none of them answers. Load builds the tree, registers it and sets its fields; the builder is
 * given Get as its lookup, so loading one template can load others on the way.
 */
#include "platform/data/TemplateLibrary.h"

#include <algorithm>

#include "platform/data/EntityTreeBuilder.h"
#include "platform/data/JsonText.h"
#include "platform/scene/Entity.h"

namespace tg {
namespace {

// Names are file names below the template folder, never a way out of it.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  for (const auto& part : std::filesystem::path(name))
    if (part == ".." || part == ".") return false;
  return true;
}

}  // namespace

TemplateLibrary::TemplateLibrary(Engine& engine, std::filesystem::path directory)
    : engine_(engine), directory_(std::move(directory)) {}

TemplateLibrary::~TemplateLibrary() = default;

Entity& TemplateLibrary::Get(const std::string& name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
  if (auto it = failed_.find(name); it != failed_.end()) throw DataError(it->second);
  // With A and B in building_, a request for A reports "A" -> "B" -> "A".
  if (auto it = std::find(building_.begin(), building_.end(), name); it != building_.end()) {
    std::string cycle;
    for (; it != building_.end(); ++it) cycle += "\"" + *it + "\" -> ";
    throw DataError("templates instance each other in a cycle: " + cycle + "\"" + name + "\"");
  }
  try {
    return Load(name);
  } catch (const DataError& e) {
    failed_[name] = e.what();
    throw;
  }
}

Entity& TemplateLibrary::Load(const std::string& name) {
  if (!IsPlainName(name)) throw DataError("\"" + name + "\" is not a template name");
  const std::filesystem::path file = directory_ / (name + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw DataError("no template \"" + name + "\" (" + file.generic_string() + " does not exist)");
  // Must outlive SetFields, because the builder's pending fields point into this document.
  Json document = ReadJsonFile(file);
  EntityTreeBuilder builder(engine_, file.generic_string(), [this](const std::string& n) -> Entity& { return Get(n); });
  building_.push_back(name);
  try {
    builder.AddTree(document, std::filesystem::path(name).filename().string());
  } catch (...) {
    building_.pop_back();
    throw;
  }
  // Popped before the fields are set: building_ guards the making of trees, where a cycle would
  // never end, while a field may refer back to a template already made.
  building_.pop_back();
  std::unique_ptr<Entity> owned = std::move(builder.TakeRoots().front());
  Entity& root = *owned;
  // Known before its fields are set, so templates that name it back find it.
  loaded_[name] = std::move(owned);
  try {
    builder.SetFields();
  } catch (const DataError&) {
    // Takes out the tree with partly set fields, so that the next Get rethrows the message kept in
    // failed_ instead of returning it.
    loaded_.erase(name);
    throw;
  }
  return root;
}

}  // namespace tg
