// The game's version, as `trackguard --version` prints it. It is defined
// once, by the project() line of the top CMakeLists.txt; the Debian package
// built by CPack carries the same number.
#pragma once

#include <string_view>

namespace tg {

std::string_view GameVersion();

}  // namespace tg
