// --check-data: every mistake of a data folder, for the person who edits it.
//
//   trackguard --check-data data-copy
//   data-copy/scenes/Main.json: entity "Stage/Player", component "Player", field "moveSpeed": expected a number, got "fast"
//   data-copy/templates/Enemy.json:14:7: syntax error while parsing object - ...
//   2 mistakes in data-copy
//
// It reads the settings, then builds every template (templates/, sub-folders
// too) and every scene (scenes/) without creating or starting anything, and
// prints each mistake on one line naming file, entity, component and field,
// or file, line and column. A file's mistakes are all listed, not only the
// first; a broken template shows once more where another file names it.
#pragma once

#include <filesystem>
#include <ostream>

namespace tg {

class Engine;

// 0 when the folder holds no mistake, 1 otherwise (each printed to `out`).
int CheckDataFolder(Engine& engine, const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace tg
