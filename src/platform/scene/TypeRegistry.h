// TypeRegistry: the component types the loader can create by name, and the
// execution order between them, declared in one place
// (`registry.Add<GameManager>(-100)`). Lower order runs first in every
// lifecycle phase; types registered without an order run at 0. A component
// reads its type's order when it enters a scene, so register every type
// before the first scene loads.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/scene/TypeInfo.h"

namespace tg {

class TypeRegistry {
 public:
  template <class T>
  void Add(int order = 0) {
    const TypeInfo& t = TypeOf<T>();
    t.order = order;
    byName_[t.name] = &t;
  }
  const TypeInfo* Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  const std::unordered_map<std::string, const TypeInfo*>& All() const { return byName_; }

 private:
  std::unordered_map<std::string, const TypeInfo*> byName_;
};

}  // namespace tg
