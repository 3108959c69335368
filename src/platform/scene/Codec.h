// Codecs: how a field type is read from the data and written to the state
// dump. Codec<T> has
//
//   static void Load(T& v, const Json& j, LoadContext& ctx);  // throws DataError
//   static void Dump(const T& v, Json& out);
//   static void Remap(T& v, const RemapTable& t);  // only for types holding references
//
// for numbers, text, vectors, colours, enums with EnumNames<T>, lists,
// entity and component references by path, templates by name, resources by
// name and layer masks; records add theirs in TypeInfo.h. Other modules add
// codecs for their own types.
//
// This header sees only the JSON library's forward declarations: the codecs
// hand every look at a value to functions of Codec.cpp, so that a component
// describing its fields does not parse the whole library. Code that builds
// JSON documents includes platform/scene/JsonDump.h.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/RemapTable.h"
#include "platform/scene/Resource.h"
#include "platform/scene/Template.h"

namespace tg {

using Json = nlohmann::json;

class Component;
class Entity;
class Resources;

// A field value the data got wrong. The loader adds where it happened.
class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& what) : std::runtime_error(what) {}
};

// What the loader offers a codec while it reads one file.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Entity at `path` from the root of the file being read ("Stage/LevelInstance").
  virtual Entity* ResolveEntity(const std::string& path) = 0;
  // Root of the template with that name (data/templates/<name>.json).
  virtual Entity* ResolveTemplate(const std::string& name) = 0;
  virtual Resources& GetResources() = 0;
  // Layer number of a layer name, -1 when there is no such layer.
  virtual int LayerFromName(const std::string& name) = 0;
};

template <class T, class = void>
struct Codec;

template <class T, class = void>
struct HasRemap : std::false_type {};
template <class T>
struct HasRemap<T, std::void_t<decltype(Codec<T>::Remap(std::declval<T&>(), std::declval<const RemapTable&>()))>>
    : std::true_type {};

[[noreturn]] void ThrowExpected(const char* what, const Json& got);
// A value as it appears in error messages, cut to about 60 characters; only
// that much of the value is ever looked at, however large or deep it is.
std::string ShortJson(const Json& value);
// N numbers of a list (N = 2, 3 or 4); `what` names the expected shape.
template <int N>
void LoadFloats(float* out, const Json& j, const char* what);

// The pieces of JSON the generic codecs need, out of line.
// A whole number from `min` to `max`; DataError naming the range otherwise.
void LoadWholeNumber(long long& v, const Json& j, long long min, long long max);
void LoadNumber(float& v, const Json& j);
void LoadNumber(double& v, const Json& j);
void DumpSigned(long long v, Json& out);
void DumpUnsigned(unsigned long long v, Json& out);
void DumpNumber(double v, Json& out);
// The number of items of a list (a DataError unless `j` is one), and one of them.
size_t ListSize(const Json& j);
const Json& ListItem(const Json& j, size_t i);
// Makes `out` an empty list; AppendItem adds a null item to fill.
void MakeList(Json& out);
Json& AppendItem(Json& list);
// The index of the name or number `j` among `names`.
size_t LoadEnumIndex(const Json& j, const char* const* names, size_t count);
void DumpEnum(size_t index, int value, const char* const* names, size_t count, Json& out);

template <>
struct Codec<bool> {
  static void Load(bool& v, const Json& j, LoadContext&);
  static void Dump(const bool& v, Json& out);
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Load(T& v, const Json& j, LoadContext&) {
    // Beyond its type a number would wrap round to another value.
    constexpr long long kMin = static_cast<long long>(std::numeric_limits<T>::min());
    constexpr long long kMax = std::numeric_limits<T>::max() > static_cast<unsigned long long>(LLONG_MAX)
                                   ? LLONG_MAX
                                   : static_cast<long long>(std::numeric_limits<T>::max());
    long long whole = 0;
    LoadWholeNumber(whole, j, kMin, kMax);
    v = static_cast<T>(whole);
  }
  static void Dump(const T& v, Json& out) {
    if constexpr (std::is_signed_v<T>)
      DumpSigned(v, out);
    else
      DumpUnsigned(v, out);
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Load(T& v, const Json& j, LoadContext&) { LoadNumber(v, j); }
  static void Dump(const T& v, Json& out) { DumpNumber(v, out); }
};

template <>
struct Codec<std::string> {
  static void Load(std::string& v, const Json& j, LoadContext&);
  static void Dump(const std::string& v, Json& out);
};

template <>
struct Codec<Vec2> {
  static void Load(Vec2& v, const Json& j, LoadContext&);
  static void Dump(const Vec2& v, Json& out);
};
template <>
struct Codec<Vec3> {
  static void Load(Vec3& v, const Json& j, LoadContext&);
  static void Dump(const Vec3& v, Json& out);
};
// Colours and other 4-vectors: [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Vec4> {
  static void Load(Vec4& v, const Json& j, LoadContext&);
  static void Dump(const Vec4& v, Json& out);
};
// Rotations: Euler degrees [x, y, z].
template <>
struct Codec<Quat> {
  static void Load(Quat& q, const Json& j, LoadContext&);
  static void Dump(const Quat& q, Json& out);
};

// Enumerations: specialise EnumNames<E> with `static constexpr std::array names`
// listing the names by value (0, 1, 2...). Data may give the name or the number.
template <class E>
struct EnumNames;

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Load(E& v, const Json& j, LoadContext&) {
    const auto& names = EnumNames<E>::names;
    v = static_cast<E>(LoadEnumIndex(j, names.data(), names.size()));
  }
  static void Dump(const E& v, Json& out) {
    const auto& names = EnumNames<E>::names;
    DumpEnum(static_cast<size_t>(v), static_cast<int>(v), names.data(), names.size(), out);
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
    std::vector<T> out(ListSize(j));
    for (size_t i = 0; i < out.size(); ++i) {
      try {
        Codec<T>::Load(out[i], ListItem(j, i), ctx);
      } catch (const DataError& e) {
        throw DataError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    v = std::move(out);
  }
  static void Dump(const std::vector<T>& v, Json& out) {
    MakeList(out);
    for (const T& x : v) Codec<T>::Dump(x, AppendItem(out));
  }
  static void Remap(std::vector<T>& v, const RemapTable& t)
    requires HasRemap<T>::value
  {
    for (T& x : v) Codec<T>::Remap(x, t);
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static void Load(std::array<T, N>& v, const Json& j, LoadContext& ctx) {
    std::vector<T> tmp;
    Codec<std::vector<T>>::Load(tmp, j, ctx);
    if (tmp.size() != N) ThrowExpected(("a list of " + std::to_string(N)).c_str(), j);
    std::copy(tmp.begin(), tmp.end(), v.begin());
  }
  static void Dump(const std::array<T, N>& v, Json& out) {
    Codec<std::vector<T>>::Dump(std::vector<T>(v.begin(), v.end()), out);
  }
};

// Layer masks: a list of layer names or numbers, or a bit mask.
template <>
struct Codec<LayerMask> {
  static void Load(LayerMask& v, const Json& j, LoadContext& ctx);
  static void Dump(const LayerMask& v, Json& out);
};

template <>
struct Codec<Template> {
  static void Load(Template& v, const Json& j, LoadContext& ctx);
  static void Dump(const Template& v, Json& out);
  static void Remap(Template& v, const RemapTable& t);
};

// References to entities and components of the same file, by path from the
// file's root ("Canvas/HUD/coins"); a component reference takes the first
// component of that type on the entity at the path. Null in the data: none.
void DumpObjectPath(const Entity* e, Json& out);
Entity* LoadEntityPath(const Json& j, LoadContext& ctx);
[[noreturn]] void ThrowNoComponent(const Json& path);
void RemapObject(Ref<Entity>& r, const RemapTable& t);

template <>
struct Codec<Ref<Entity>> {
  static void Load(Ref<Entity>& v, const Json& j, LoadContext& ctx);
  static void Dump(const Ref<Entity>& v, Json& out);
  static void Remap(Ref<Entity>& v, const RemapTable& t) { RemapObject(v, t); }
};

Entity* EntityOf(const Component* c);
template <class C>
C* FindComponentOn(Entity* e);  // defined in Entity.h

template <class C>
struct Codec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Load(Ref<C>& v, const Json& j, LoadContext& ctx) {
    Entity* e = LoadEntityPath(j, ctx);
    if (!e) {
      v = nullptr;
      return;
    }
    C* c = FindComponentOn<C>(e);
    if (!c) ThrowNoComponent(j);
    v = c;
  }
  static void Dump(const Ref<C>& v, Json& out) { DumpObjectPath(v ? EntityOf(v.Get()) : nullptr, out); }
  static void Remap(Ref<C>& v, const RemapTable& t) {
    if (!v.Get()) return;
    auto it = t.find(v.Get());
    if (it != t.end()) v = static_cast<C*>(it->second);
  }
};

// Resources by name; null in the data: none.
std::shared_ptr<Resource> LoadResourceField(const Json& j, LoadContext& ctx, std::type_index type);
void DumpResourceName(const Resource* r, Json& out);

template <class R>
struct Codec<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Resource, R>>> {
  static void Load(std::shared_ptr<R>& v, const Json& j, LoadContext& ctx) {
    v = std::static_pointer_cast<R>(LoadResourceField(j, ctx, typeid(R)));
  }
  static void Dump(const std::shared_ptr<R>& v, Json& out) { DumpResourceName(v.get(), out); }
};

}  // namespace tg
