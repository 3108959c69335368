/*
 * Joins the non-empty parts of a location and a reason into one line, with separators only between
 * parts that are present.
 */
#include "platform/data/DataLocation.h"

namespace tg {

std::string DataLocation::Describe(const std::string& reason) const {
  std::string where;
  auto add = [&](const char* what, const std::string& value) {
    if (value.empty()) return;
    if (!where.empty()) where += ", ";
    where += std::string(what) + " \"" + value + "\"";
  };
  add("entity", entity);
  add("component", component);
  add("field", field);
  std::string line = file;
  // Without a file name the line starts directly with the entity, component or field.
  if (!where.empty()) line += (line.empty() ? "" : ": ") + where;
  return line + (line.empty() ? "" : ": ") + reason;
}

}  // namespace tg
