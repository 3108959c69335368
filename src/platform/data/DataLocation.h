// Where in the data something went wrong, for the loader's one-line errors:
//
//   data/scenes/Main.json: entity "Stage/Player", component "Weapon", field "damage": expected a whole number, got "ten"
//
// Parts that do not apply are left out (an entity's own "layer" has no
// component; a malformed file has neither entity nor component).
#pragma once

#include <string>

namespace tg {

struct DataLocation {
  explicit DataLocation(std::string file, std::string entity = {}, std::string component = {}, std::string field = {})
      : file(std::move(file)), entity(std::move(entity)), component(std::move(component)), field(std::move(field)) {}

  std::string file;
  std::string entity;
  std::string component;
  std::string field;

  std::string Describe(const std::string& reason) const;
};

}  // namespace tg
