#include "platform/store/KeyValueStore.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/core/ErrorText.h"
#include "platform/core/RegularFile.h"
#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

namespace tg {

namespace {

std::optional<int32_t> AsInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  return std::nullopt;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path directory, Log& log, std::string fileName)
    : file_(std::move(directory) / fileName), log_(log) {
  Load();
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::SetInt(std::string_view key, int32_t value) { SetInts({{key, value}}); }

void KeyValueStore::SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  for (const auto& [key, value] : values) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(std::string(key), value);
    } else {
      it->second = value;
    }
  }
  Save();
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  Save();
}

bool KeyValueStore::Save() {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values_) object[key] = value;
  // Invalid UTF-8 in a key is replaced rather than failing the save.
  const std::string text = object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code ignored;  // a directory that cannot be made fails the write below, which says why
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string error;
  if (WriteFileAtomically(file_, text, error)) return true;
  log_.Error("cannot save store: " + error);
  return false;
}

void KeyValueStore::Load() {
  std::error_code error;
  // Not following a link: a dangling one is a save that cannot be read.
  if (std::filesystem::symlink_status(file_, error).type() == std::filesystem::file_type::not_found) return;
  // Whatever keeps the file from being read makes it a corrupt save: kept
  // aside for a person to look at, and the game starts from the defaults
  // instead of failing the same way at every start.
  std::string text, why = error ? error.message() : std::string();
  if (error || !ReadRegularFile(file_, text, why)) {
    MoveAside("cannot be read: " + why);
    return;
  }

  nlohmann::json object;
  try {
    object = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // a parse error, or a number no double holds
    MoveAside(ErrorText(e));
    return;
  }
  if (!object.is_object()) {
    MoveAside("not a JSON object");
    return;
  }
  std::map<std::string, int32_t, std::less<>> loaded;
  for (const auto& [key, value] : object.items()) {
    const auto number = AsInt32(value);
    if (!number) {
      MoveAside("value of \"" + key + "\" is not a 32-bit integer");
      return;
    }
    loaded.emplace(key, *number);
  }
  values_ = std::move(loaded);
}

void KeyValueStore::MoveAside(const std::string& reason) {
  std::filesystem::path aside;
  std::error_code error;
  for (int n = 1;; ++n) {
    aside = file_;
    aside += ".corrupt-" + std::to_string(n);
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) break;
  }
  std::filesystem::rename(file_, aside, error);
  const std::string where =
      error ? "could not move it aside (" + error.message() + ")" : "moved to " + aside.filename().string();
  log_.Warning("store file " + file_.string() + " is corrupt (" + reason + "); " + where + ", starting empty");
}

}  // namespace tg
