/*
 * Walks a type's field descriptions to dump, load or remap an untyped object, which must really be
 * of that type.
 */
#include "platform/scene/TypeInfo.h"

#include <nlohmann/json.hpp>

namespace tg {

void DumpFields(const TypeInfo& type, const void* object, Json& out) {
  out = Json::object();
  for (const FieldInfo& f : type.fields) f.dump(object, out[f.name]);
}

void LoadFields(const TypeInfo& type, void* object, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ThrowExpected("an object of fields", j);
  // Driven by the data's keys: absent fields keep their current values, and unknown keys throw.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = type.FindField(it.key());
    if (!f) throw DataError("unknown field \"" + it.key() + "\" of " + type.name);
    try {
      f->load(object, it.value(), ctx);
    } catch (const DataError& e) {
      // Nested records each add a prefix as the error unwinds, so the message spells the path
      // inwards.
      throw DataError("field \"" + it.key() + "\": " + e.what());
    }
  }
}

void RemapFields(const TypeInfo& type, void* object, const RemapTable& t) {
  for (const FieldInfo& f : type.fields)
    if (f.remap) f.remap(object, t);
}

}  // namespace tg
