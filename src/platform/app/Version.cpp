/*
 * Exposes the build's TG_VERSION macro to callers as a string view.
 */
#include "platform/app/Version.h"

namespace tg {

std::string_view GameVersion() { return TG_VERSION; }

}  // namespace tg
