// The load context of a render resource file (material, sprite settings,
// mesh, animator): such files name other resources, never entities.
#pragma once

#include <string>

#include "platform/scene/Resources.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class ResourceFileContext : public LoadContext {
 public:
  explicit ResourceFileContext(Resources& resources) : resources_(resources) {}
  Entity* ResolveEntity(const std::string& path) override;
  Entity* ResolveTemplate(const std::string& name) override;
  Resources& GetResources() override { return resources_; }
  int LayerFromName(const std::string&) override { return -1; }

 private:
  Resources& resources_;
};

}  // namespace tg
