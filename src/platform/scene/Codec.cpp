/*
 * Converts between JSON values and field types, and words the errors for data of the wrong shape.
 * The Load functions check a value's kind and range before they convert it, and report a mismatch
 * through ThrowExpected, which quotes a shortened copy of the value in a DataError. Entity paths,
 * template names, layer names and resources are looked up through the LoadContext. Dump functions
 * write the matching JSON, and Remap functions exchange entity pointers for their counterparts in
 * a table.
 */
#include "platform/scene/Codec.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/scene/Entity.h"
#include "platform/scene/Resources.h"

namespace tg {

namespace {

// A double beyond float's range has no float value (the conversion is undefined).
bool FitsFloat(const Json& j) {
  const double d = j.get<double>();
  return d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max();
}

}  // namespace

// Writes straight into the caller's floats. The vector codecs pass the address of x, so the
// components must lie next to each other in declaration order. An error at a later item leaves the
// earlier ones already written.
template <int N>
void LoadFloats(float* out, const Json& j, const char* what) {
  if (!j.is_array() || j.size() != N) ThrowExpected(what, j);
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) ThrowExpected(what, j);
    if (!FitsFloat(j[i])) ThrowExpected((std::string(what) + " of numbers within +-3.4e38").c_str(), j);
    out[i] = j[i].get<float>();
  }
}
// The template's body is in this source file, so another size needs its own line here to link.
template void LoadFloats<2>(float*, const Json&, const char*);
template void LoadFloats<3>(float*, const Json&, const char*);
template void LoadFloats<4>(float*, const Json&, const char*);

namespace {

// Gives text such as: one of "Left" "Center" "Right".
std::string EnumExpected(const char* const* names, size_t count) {
  std::string s = "one of";
  for (size_t i = 0; i < count; ++i) s += std::string(" \"") + names[i] + "\"";
  return s;
}

}  // namespace

namespace {

// Writes at most `budget` characters of `value` to `out`; false once the
// budget is spent, which stops the walk: the depth it reaches is bounded by
// the budget, never by the value.
bool QuoteInto(std::string& out, const Json& value, std::size_t budget) {
  auto fits = [&] { return out.size() <= budget; };
  if (value.is_object() || value.is_array()) {
    const bool object = value.is_object();
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!fits()) return false;
      if (!first) out += ", ";
      first = false;
      // Only objects have keys; asking for one on an array throws. Invalid UTF-8 is replaced, as
      // dump would otherwise throw while an error message is being made.
      if (object) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ": ";
      // Each level adds its bracket before going deeper and checks the budget first, so nesting
      // ends soon after 60 characters.
      if (!QuoteInto(out, it.value(), budget)) return false;
    }
    out += object ? '}' : ']';
    return fits();
  }
  out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return fits();
}

}  // namespace

std::string ShortJson(const Json& value) {
  constexpr std::size_t kLength = 60;
  std::string s;
  if (QuoteInto(s, value, kLength) && s.size() <= kLength) return s;
  // A false result means more than 60 characters, so this always shortens: 57 are kept and the
  // dots make 60.
  s.resize(kLength - 3);
  return s + "...";
}

// Never returns; callers such as LoadEnumIndex rely on that and have no return after it.
void ThrowExpected(const char* what, const Json& got) {
  throw DataError(std::string("expected ") + what + ", got " + ShortJson(got));
}

// Rejects 3.0, which JSON stores as a floating-point number. For an 8-bit unsigned field the range
// is 0 to 255, so 300 is an error that names both limits.
void LoadWholeNumber(long long& v, const Json& j, long long min, long long max) {
  if (!j.is_number_integer()) ThrowExpected("a whole number", j);
  // Unsigned values are compared as unsigned, because 18446744073709551615 would turn into -1 as a
  // long long and could pass. The lower limit is not tested for them, which holds as long as min
  // is zero or less.
  const bool inRange = j.is_number_unsigned() ? j.get<unsigned long long>() <= static_cast<unsigned long long>(max)
                                              : j.get<long long>() >= min && j.get<long long>() <= max;
  if (!inRange)
    ThrowExpected(("a whole number from " + std::to_string(min) + " to " + std::to_string(max)).c_str(), j);
  v = j.get<long long>();
}

void LoadNumber(float& v, const Json& j) {
  if (!j.is_number()) ThrowExpected("a number", j);
  if (!FitsFloat(j)) ThrowExpected("a number within +-3.4e38", j);
  v = j.get<float>();
}

void LoadNumber(double& v, const Json& j) {
  if (!j.is_number()) ThrowExpected("a number", j);
  v = j.get<double>();
}

void DumpSigned(long long v, Json& out) { out = v; }
void DumpUnsigned(unsigned long long v, Json& out) { out = v; }
void DumpNumber(double v, Json& out) { out = v; }

size_t ListSize(const Json& j) {
  if (!j.is_array()) ThrowExpected("a list", j);
  return j.size();
}

// Has no bounds check; i must be below ListSize.
const Json& ListItem(const Json& j, size_t i) { return j[i]; }

void MakeList(Json& out) { out = Json::array(); }

// The reference holds until the next append, which may move the items, so each item is filled
// before another is added.
Json& AppendItem(Json& list) {
  list.push_back(nullptr);
  return list.back();
}

size_t LoadEnumIndex(const Json& j, const char* const* names, size_t count) {
  if (j.is_number_integer()) {
    int i = j.get<int>();
    if (i < 0 || i >= static_cast<int>(count)) ThrowExpected(EnumExpected(names, count).c_str(), j);
    return static_cast<size_t>(i);
  }
  if (j.is_string()) {
    // Names must match exactly, case included. An unknown name and a value of another kind both
    // end at the throw below.
    for (size_t i = 0; i < count; ++i)
      if (j.get<std::string>() == names[i]) return i;
  }
  ThrowExpected(EnumExpected(names, count).c_str(), j);
}

void DumpEnum(size_t index, int value, const char* const* names, size_t count, Json& out) {
  // A value without a name is written as its number. A negative one becomes a huge index and takes
  // the same way.
  out = index < count ? Json(names[index]) : Json(value);
}

void Codec<bool>::Load(bool& v, const Json& j, LoadContext&) {
  if (!j.is_boolean()) ThrowExpected("true or false", j);
  v = j.get<bool>();
}
void Codec<bool>::Dump(const bool& v, Json& out) { out = v; }

void Codec<std::string>::Load(std::string& v, const Json& j, LoadContext&) {
  if (!j.is_string()) ThrowExpected("a text", j);
  v = j.get<std::string>();
}
void Codec<std::string>::Dump(const std::string& v, Json& out) { out = v; }

void Codec<Vec2>::Load(Vec2& v, const Json& j, LoadContext&) { LoadFloats<2>(&v.x, j, "[x, y]"); }
void Codec<Vec2>::Dump(const Vec2& v, Json& out) { out = Json::array({v.x, v.y}); }

void Codec<Vec3>::Load(Vec3& v, const Json& j, LoadContext&) { LoadFloats<3>(&v.x, j, "[x, y, z]"); }
void Codec<Vec3>::Dump(const Vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }

void Codec<Vec4>::Load(Vec4& v, const Json& j, LoadContext&) {
  // Text is read as an HTML colour; other values must be a list of four numbers.
  if (j.is_string()) {
    if (!ParseHtmlColor(j.get<std::string>(), v)) ThrowExpected("a colour \"#RRGGBB\" or [r, g, b, a]", j);
    return;
  }
  LoadFloats<4>(&v.x, j, "[r, g, b, a]");
}
void Codec<Vec4>::Dump(const Vec4& v, Json& out) { out = Json::array({v.x, v.y, v.z, v.w}); }

// The file holds Euler degrees, and Dump converts back to them.
void Codec<Quat>::Load(Quat& q, const Json& j, LoadContext&) {
  Vec3 e;
  LoadFloats<3>(&e.x, j, "Euler degrees [x, y, z]");
  q = FromEuler(e);
}
void Codec<Quat>::Dump(const Quat& q, Json& out) { Codec<Vec3>::Dump(ToEuler(q), out); }

void Codec<LayerMask>::Load(LayerMask& v, const Json& j, LoadContext& ctx) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // Keeps the low 32 bits, so -1 selects all 32 layers.
    v.value = static_cast<uint32_t>(j.get<int64_t>());
    return;
  }
  if (!j.is_array()) ThrowExpected("a list of layer names or numbers", j);
  // Collected apart from v, so an unknown layer leaves the field as it was. The list [0, 3] gives
  // 1 + 8 = 9.
  LayerMask m;
  for (const Json& e : j) {
    int layer = -1;
    if (e.is_number_integer()) layer = e.get<int>();
    else if (e.is_string()) layer = ctx.LayerFromName(e.get<std::string>());
    // Catches numbers out of range, unknown names and items of another kind, which leave layer at
    // -1. The check also keeps the shift below within 32 bits.
    if (layer < 0 || layer > 31) throw DataError("unknown layer " + e.dump());
    m.value |= 1u << layer;
  }
  v = m;
}

// Writes layer numbers, not names; Load accepts them back.
void Codec<LayerMask>::Dump(const LayerMask& v, Json& out) {
  out = Json::array();
  for (int i = 0; i < 32; ++i)
    if (v.Contains(i)) out.push_back(i);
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
  // A const object may be indexed only by a key it has, so contains is asked first. This form
  // names an entity in the file being read, while plain text names a template.
  if (j.is_object() && j.contains("path") && j["path"].is_string()) {
    v.name = j["path"].get<std::string>();
    v.root = ctx.ResolveEntity(v.name);
    return;
  }
  ThrowExpected("a template name or {\"path\": ...}", j);
}

void Codec<Template>::Dump(const Template& v, Json& out) { out = v.name.empty() ? Json() : Json(v.name); }

void Codec<Template>::Remap(Template& v, const RemapTable& t) {
  if (!v.root.Get()) return;
  // The table is searched by the old pointer; a root that is not in it keeps its target.
  auto it = t.find(v.root.Get());
  if (it != t.end()) v.root = static_cast<Entity*>(it->second);
}

void Codec<Ref<Entity>>::Load(Ref<Entity>& v, const Json& j, LoadContext& ctx) { v = LoadEntityPath(j, ctx); }
void Codec<Ref<Entity>>::Dump(const Ref<Entity>& v, Json& out) { DumpObjectPath(v.Get(), out); }

void DumpObjectPath(const Entity* e, Json& out) { out = e ? Json(e->Path()) : Json(); }

// Null in the data means no entity, which is not an error; other values must be a path.
Entity* LoadEntityPath(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ThrowExpected("an entity path", j);
  return ctx.ResolveEntity(j.get<std::string>());
}

void ThrowNoComponent(const Json& path) {
  throw DataError("the entity at " + path.dump() + " has no component of the expected type");
}

void RemapObject(Ref<Entity>& r, const RemapTable& t) {
  if (!r.Get()) return;
  auto it = t.find(r.Get());
  if (it != t.end()) r = static_cast<Entity*>(it->second);
}

Entity* EntityOf(const Component* c) { return c ? &c->GetEntity() : nullptr; }

std::shared_ptr<Resource> LoadResourceField(const Json& j, LoadContext& ctx, std::type_index type) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ThrowExpected("a resource name", j);
  // The calling codec casts the result to its resource type without a check, so what comes back
  // must be of the requested type.
  return ctx.GetResources().LoadByType(type, j.get<std::string>());
}

void DumpResourceName(const Resource* r, Json& out) { out = r ? Json(r->resourceName) : Json(); }

}  // namespace tg
