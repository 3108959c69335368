/*
 * Rejects entity and template references by throwing a DataError that quotes the name, so neither
 * resolver ever returns.
 */
#include "platform/render/ResourceFileContext.h"

namespace tg {

Entity* ResourceFileContext::ResolveEntity(const std::string& path) {
  throw DataError("a resource file cannot refer to the entity \"" + path + "\"");
}

Entity* ResourceFileContext::ResolveTemplate(const std::string& name) {
  throw DataError("a resource file cannot refer to the template \"" + name + "\"");
}

}  // namespace tg
