#include "platform/scene/TypeInfo.h"

#include "platform/scene/Entity.h"
#include "platform/scene/Resources.h"

namespace tg {

void ThrowExpected(const char* what, const Json& got) {
  std::string shown = got.dump();
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  throw DataError(std::string("expected ") + what + ", got " + shown);
}

void Codec<LayerMask>::Load(LayerMask& v, const Json& j, LoadContext& ctx) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    v.value = static_cast<uint32_t>(j.get<int64_t>());
    return;
  }
  if (!j.is_array()) ThrowExpected("a list of layer names or numbers", j);
  LayerMask m;
  for (const Json& e : j) {
    int layer = -1;
    if (e.is_number_integer()) layer = e.get<int>();
    else if (e.is_string()) layer = ctx.LayerFromName(e.get<std::string>());
    if (layer < 0 || layer > 31) throw DataError("unknown layer " + e.dump());
    m.value |= 1u << layer;
  }
  v = m;
}

Json Codec<LayerMask>::Dump(const LayerMask& v) {
  Json a = Json::array();
  for (int i = 0; i < 32; ++i)
    if (v.Contains(i)) a.push_back(i);
  return a;
}

void Codec<Template>::Load(Template& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = Template{};
    return;
  }
  if (j.is_string()) {
    v.name = j.get<std::string>();
    v.root = ctx.ResolveTemplate(v.name);
    return;
  }
  if (j.is_object() && j.contains("path") && j["path"].is_string()) {
    v.name = j["path"].get<std::string>();
    v.root = ctx.ResolveEntity(v.name);
    return;
  }
  ThrowExpected("a template name or {\"path\": ...}", j);
}

Json Codec<Template>::Dump(const Template& v) { return v.name.empty() ? Json() : Json(v.name); }

void Codec<Template>::Remap(Template& v, const RemapTable& t) {
  if (!v.root.Get()) return;
  auto it = t.find(v.root.Get());
  if (it != t.end()) v.root = static_cast<Entity*>(it->second);
}

void Codec<Ref<Entity>>::Load(Ref<Entity>& v, const Json& j, LoadContext& ctx) { v = LoadEntityPath(j, ctx); }
Json Codec<Ref<Entity>>::Dump(const Ref<Entity>& v) { return DumpObjectPath(v.Get()); }

Json DumpObjectPath(const Entity* e) { return e ? Json(e->Path()) : Json(); }

Entity* LoadEntityPath(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ThrowExpected("an entity path", j);
  return ctx.ResolveEntity(j.get<std::string>());
}

void RemapObject(Ref<Entity>& r, const RemapTable& t) {
  if (!r.Get()) return;
  auto it = t.find(r.Get());
  if (it != t.end()) r = static_cast<Entity*>(it->second);
}

Entity* EntityOf(const Component* c) { return c ? &c->GetEntity() : nullptr; }

std::shared_ptr<Resource> LoadResourceByType(Resources& r, std::type_index type, const std::string& name) {
  return r.LoadByType(type, name);
}

Json DumpFields(const TypeInfo& type, const void* object) {
  Json o = Json::object();
  for (const FieldInfo& f : type.fields) o[f.name] = f.dump(object);
  return o;
}

void LoadFields(const TypeInfo& type, void* object, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ThrowExpected("an object of fields", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = type.FindField(it.key());
    if (!f) throw DataError("unknown field \"" + it.key() + "\" of " + type.name);
    try {
      f->load(object, it.value(), ctx);
    } catch (const DataError& e) {
      throw DataError("field \"" + it.key() + "\": " + e.what());
    }
  }
}

void RemapFields(const TypeInfo& type, void* object, const RemapTable& t) {
  for (const FieldInfo& f : type.fields)
    if (f.remap) f.remap(object, t);
}

}  // namespace tg
