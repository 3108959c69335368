/*
 * Gathers the complaints of three passes, settings first, then templates, then scenes, into one
 * list and prints it only at the end. A problem found in one pass does not keep the next from
 * running. Only a missing data folder ends the check early.
 */
#include "platform/app/DataCheck.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ErrorText.h"
#include "platform/data/DataLoader.h"
#include "platform/data/ProjectSettings.h"
#include "platform/scene/Engine.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// Names of the .json files below `folder`, without the extension, sorted:
// "Enemy", "effects/Explosion".
std::vector<std::string> NamesBelow(const fs::path& folder) {
  // A folder that cannot be opened sets the error code and ends the loop at once, so a data folder
  // without templates/ simply has no templates to check. Directory order is unspecified, hence the
  // sort, which keeps the report the same from run to run.
  std::vector<std::string> names;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().extension() == ".json" && it->is_regular_file())
      names.push_back(fs::relative(it->path(), folder).replace_extension().generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int CheckDataFolder(Engine& engine, const fs::path& dataDir, std::ostream& out) {
  std::vector<std::string> mistakes;
  std::error_code error;
  if (!fs::is_directory(dataDir, error)) {
    out << "data folder \"" << dataDir.generic_string() << "\" does not exist\n";
    return 1;
  }
  // Settings that throw become one more line in the list, and the templates and scenes are still
  // checked.
  try {
    ApplyProjectSettings(engine, LoadProjectSettings(dataDir / "settings.json"));
  } catch (const std::exception& e) {
    mistakes.push_back(ErrorText(e));
  }
  engine.resources.dataDir = dataDir;
  auto loader = std::make_shared<DataLoader>(engine, dataDir);
  engine.SetService(loader);  // record resources find templates through it
  auto add = [&](std::vector<std::string> found) { mistakes.insert(mistakes.end(), found.begin(), found.end()); };
  for (const std::string& name : NamesBelow(dataDir / "templates")) add(loader->CheckTemplate(name));
  for (const std::string& name : NamesBelow(dataDir / "scenes")) add(loader->CheckScene(name));

  for (const std::string& line : mistakes) out << line << "\n";
  if (mistakes.empty()) {
    out << dataDir.generic_string() << ": every scene and template loads\n";
    return 0;
  }
  out << mistakes.size() << (mistakes.size() == 1 ? " mistake in " : " mistakes in ") << dataDir.generic_string()
      << "\n";
  return 1;
}

}  // namespace tg
