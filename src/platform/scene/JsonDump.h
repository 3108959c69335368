// The codecs' value form, for code that builds JSON documents (the state
// dump, module sections, tests reading a component's fields):
//
//   Json state = {{"position", DumpValue(entity.Position())}, {"fields", DumpFields(type, &c)}};
//
// Includes the whole JSON library; reflection alone (TypeInfo.h) does not.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/scene/TypeInfo.h"

namespace tg {

template <class T>
Json DumpValue(const T& v) {
  Json out;
  Codec<T>::Dump(v, out);
  return out;
}

inline Json DumpFields(const TypeInfo& type, const void* object) {
  Json out;
  DumpFields(type, object, out);
  return out;
}

}  // namespace tg
