// Reflection: every component and data record declares its fields once.
//
// That one declaration drives loading from the JSON data, the state dump, the
// error messages of the loader (file, entity, component, field) and the
// remapping of references after a clone. A component class writes
//
//   class Weapon : public Component {
//     TG_COMPONENT(Weapon)
//    public:
//     int damage = 10;
//     ...
//   };
//   void Weapon::Describe(TypeBuilder<Weapon>& t) {
//     t.Name("Weapon").Field("damage", &Weapon::damage).Message("Init", &Weapon::Init);
//   }
//
// and a plain record (Item, WeaponLevel, CameraPreset) the same with
// TG_RECORD(Item). Field names are exactly those of the game's design; the
// value a fresh object carries is the member initialiser.
//
// How a field type is read and written is given by Codec<T> below (numbers,
// text, vectors, colours, enums with EnumNames<T>, lists, records, entity and
// component references by path, templates by name, resources by name, layer
// masks). Other modules add codecs for their own types.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/RemapTable.h"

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


// ---------------------------------------------------------------------------
// Codecs

template <class T, class = void>
struct Codec;  // specialise: Load(T&, const Json&, LoadContext&), Dump(const T&) -> Json,
               // optional Remap(T&, const RemapTable&) for types holding references

template <class T, class = void>
struct HasRemap : std::false_type {};
template <class T>
struct HasRemap<T, std::void_t<decltype(Codec<T>::Remap(std::declval<T&>(), std::declval<const RemapTable&>()))>>
    : std::true_type {};

[[noreturn]] void ThrowExpected(const char* what, const Json& got);

template <>
struct Codec<bool> {
  static void Load(bool& v, const Json& j, LoadContext&) {
    if (!j.is_boolean()) ThrowExpected("true or false", j);
    v = j.get<bool>();
  }
  static Json Dump(const bool& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Load(T& v, const Json& j, LoadContext&) {
    if (!j.is_number_integer()) ThrowExpected("a whole number", j);
    v = j.get<T>();
  }
  static Json Dump(const T& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Load(T& v, const Json& j, LoadContext&) {
    if (!j.is_number()) ThrowExpected("a number", j);
    v = j.get<T>();
  }
  static Json Dump(const T& v) { return v; }
};

template <>
struct Codec<std::string> {
  static void Load(std::string& v, const Json& j, LoadContext&) {
    if (!j.is_string()) ThrowExpected("a text", j);
    v = j.get<std::string>();
  }
  static Json Dump(const std::string& v) { return v; }
};

template <int N>
void LoadFloats(float* out, const Json& j, const char* what) {
  if (!j.is_array() || j.size() != N) ThrowExpected(what, j);
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) ThrowExpected(what, j);
    out[i] = j[i].get<float>();
  }
}

template <>
struct Codec<Vec2> {
  static void Load(Vec2& v, const Json& j, LoadContext&) { LoadFloats<2>(&v.x, j, "[x, y]"); }
  static Json Dump(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> {
  static void Load(Vec3& v, const Json& j, LoadContext&) { LoadFloats<3>(&v.x, j, "[x, y, z]"); }
  static Json Dump(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
// Colours and other 4-vectors: [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Vec4> {
  static void Load(Vec4& v, const Json& j, LoadContext&) {
    if (j.is_string()) {
      if (!ParseHtmlColor(j.get<std::string>(), v)) ThrowExpected("a colour \"#RRGGBB\" or [r, g, b, a]", j);
      return;
    }
    LoadFloats<4>(&v.x, j, "[r, g, b, a]");
  }
  static Json Dump(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Rotations: Euler degrees [x, y, z].
template <>
struct Codec<Quat> {
  static void Load(Quat& q, const Json& j, LoadContext&) {
    Vec3 e;
    LoadFloats<3>(&e.x, j, "Euler degrees [x, y, z]");
    q = FromEuler(e);
  }
  static Json Dump(const Quat& q) { return Codec<Vec3>::Dump(ToEuler(q)); }
};

// Enumerations: specialise EnumNames<E> with `static constexpr std::array names`
// listing the names by value (0, 1, 2...). Data may give the name or the number.
template <class E>
struct EnumNames;

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Load(E& v, const Json& j, LoadContext&) {
    const auto& names = EnumNames<E>::names;
    if (j.is_number_integer()) {
      int i = j.get<int>();
      if (i < 0 || i >= static_cast<int>(names.size())) ThrowExpected(Expected().c_str(), j);
      v = static_cast<E>(i);
      return;
    }
    if (j.is_string()) {
      for (size_t i = 0; i < names.size(); ++i)
        if (j.get<std::string>() == names[i]) {
          v = static_cast<E>(i);
          return;
        }
    }
    ThrowExpected(Expected().c_str(), j);
  }
  static Json Dump(const E& v) {
    const auto& names = EnumNames<E>::names;
    size_t i = static_cast<size_t>(v);
    return i < names.size() ? Json(names[i]) : Json(static_cast<int>(v));
  }
  static std::string Expected() {
    std::string s = "one of";
    for (auto n : EnumNames<E>::names) s += std::string(" \"") + n + "\"";
    return s;
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ThrowExpected("a list", j);
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        Codec<T>::Load(out[i], j[i], ctx);
      } catch (const DataError& e) {
        throw DataError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    v = std::move(out);
  }
  static Json Dump(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& x : v) a.push_back(Codec<T>::Dump(x));
    return a;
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
  static Json Dump(const std::array<T, N>& v) {
    return Codec<std::vector<T>>::Dump(std::vector<T>(v.begin(), v.end()));
  }
};

// A set of physics layers: a list of layer names or numbers, or a bit mask.
struct LayerMask {
  uint32_t value = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  static LayerMask Of(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) m.value |= 1u << l;
    return m;
  }
  static LayerMask All() { return LayerMask{0xffffffffu}; }
};
template <>
struct Codec<LayerMask> {
  static void Load(LayerMask& v, const Json& j, LoadContext& ctx);
  static Json Dump(const LayerMask& v);
};

// A template: the root of an entity tree that is not part of the scene,
// named in the data by its template name (data/templates/<name>.json), or an
// entity of the same file given as {"path": "..."}; cloned with Scene::Clone.
struct Template {
  Ref<Entity> root;
  std::string name;
  explicit operator bool() const { return static_cast<bool>(root); }
};
template <>
struct Codec<Template> {
  static void Load(Template& v, const Json& j, LoadContext& ctx);
  static Json Dump(const Template& v);
  static void Remap(Template& v, const RemapTable& t);
};

// References to entities and components of the same file, by path from the
// file's root ("Canvas/HUD/coins"); a component reference takes the first
// component of that type on the entity at the path. Null in the data: none.
Json DumpObjectPath(const Entity* e);
Entity* LoadEntityPath(const Json& j, LoadContext& ctx);
void RemapObject(Ref<Entity>& r, const RemapTable& t);

template <>
struct Codec<Ref<Entity>> {
  static void Load(Ref<Entity>& v, const Json& j, LoadContext& ctx);
  static Json Dump(const Ref<Entity>& v);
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
    if (!c) throw DataError("the entity at " + j.dump() + " has no component of the expected type");
    v = c;
  }
  static Json Dump(const Ref<C>& v) { return DumpObjectPath(v ? EntityOf(v.Get()) : nullptr); }
  static void Remap(Ref<C>& v, const RemapTable& t) {
    if (!v.Get()) return;
    auto it = t.find(v.Get());
    if (it != t.end()) v = static_cast<C*>(it->second);
  }
};

// Resources (sounds, materials, meshes, sprites, fonts, the item catalogue) are
// shared, immutable after load, and named in the data by resource name.
class Resource {
 public:
  virtual ~Resource() = default;
  std::string resourceName;
};

std::shared_ptr<Resource> LoadResourceByType(Resources& r, std::type_index type, const std::string& name);

template <class R>
struct Codec<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Resource, R>>> {
  static void Load(std::shared_ptr<R>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ThrowExpected("a resource name", j);
    v = std::static_pointer_cast<R>(LoadResourceByType(ctx.GetResources(), typeid(R), j.get<std::string>()));
  }
  static Json Dump(const std::shared_ptr<R>& v) { return v ? Json(v->resourceName) : Json(); }
};

// ---------------------------------------------------------------------------
// Type descriptions

using MessageArg = std::variant<std::monostate, int, float, std::string>;

struct FieldInfo {
  std::string name;
  std::function<void(void*, const Json&, LoadContext&)> load;
  std::function<Json(const void*)> dump;
  std::function<void(void*, const RemapTable&)> remap;  // empty unless it holds references
};

// A class-level (static) field: it outlives every object and scene, so it
// is shown once per type, never read from the data.
struct ClassFieldInfo {
  std::string name;
  std::function<Json()> dump;
};

struct MessageInfo {
  // False when the argument does not fit the operation (not a receiver).
  std::function<bool(Component&, const MessageArg&)> call;
  bool takesArgument = false;  // delayed calls can only call operations without
};

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<ClassFieldInfo> classFields;
  std::unordered_map<std::string, MessageInfo> messages;
  std::function<Component*()> create;                  // components only
  std::function<Component*(const Component&)> copy;    // components only
  mutable int order = 0;                               // execution order, set by the registry
  // The per-frame hooks the type overrides; the scene ticks a component only
  // for those. True unless known otherwise. They describe exactly the C++
  // class `cppType`; an object of a class derived from it without its own
  // description gets every tick.
  const std::type_info* cppType = nullptr;
  bool physicsTick = true;
  bool frameTick = true;
  bool lateFrameTick = true;

  const FieldInfo* FindField(const std::string& n) const {
    for (const FieldInfo& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const MessageInfo* FindMessage(const std::string& n) const {
    auto it = messages.find(n);
    return it == messages.end() ? nullptr : &it->second;
  }
};

template <class T>
const TypeInfo& TypeOf();

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& Name(std::string n) {
    info_.name = std::move(n);
    return *this;
  }

  // Include the fields and messages of a base class that has its own Describe.
  template <class B>
  TypeBuilder& Base() {
    const TypeInfo& b = TypeOf<B>();
    for (const FieldInfo& f : b.fields) {
      FieldInfo copy = f;
      info_.fields.push_back(copy);
    }
    for (auto& [k, m] : b.messages) info_.messages[k] = m;
    return *this;
  }

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.load = [member](void* o, const Json& j, LoadContext& ctx) { Codec<F>::Load(static_cast<T*>(o)->*member, j, ctx); };
    f.dump = [member](const void* o) { return Codec<F>::Dump(static_cast<const T*>(o)->*member); };
    if constexpr (HasRemap<F>::value)
      f.remap = [member](void* o, const RemapTable& t) { Codec<F>::Remap(static_cast<T*>(o)->*member, t); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field that is shown in the state dump but never read from the data
  // (run-time state such as a countdown).
  template <class F>
  TypeBuilder& State(std::string name, F T::*member) {
    Field(std::move(name), member);
    info_.fields.back().load = [n = info_.fields.back().name](void*, const Json&, LoadContext&) {
      throw DataError("\"" + n + "\" is run-time state and cannot be set in the data");
    };
    return *this;
  }

  // A class-level field, shown in the state dump.
  template <class F>
  TypeBuilder& ClassState(std::string name, F* member) {
    info_.classFields.push_back({std::move(name), [member] { return Codec<F>::Dump(*member); }});
    return *this;
  }

  // An operation callable by name: named messages and delayed calls.
  TypeBuilder& Message(const std::string& name, void (T::*fn)()) {
    info_.messages[name].call = [fn](Component& c, const MessageArg& a) {
      if (!std::holds_alternative<std::monostate>(a)) return false;
      (static_cast<T&>(c).*fn)();
      return true;
    };
    info_.messages[name].takesArgument = false;
    return *this;
  }
  template <class A>
  TypeBuilder& Message(const std::string& name, void (T::*fn)(A)) {
    using V = std::decay_t<A>;
    static_assert(std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, std::string>,
                  "message arguments are int, float or string");
    info_.messages[name].call = [fn](Component& c, const MessageArg& a) {
      if (!std::holds_alternative<V>(a)) return false;
      (static_cast<T&>(c).*fn)(std::get<V>(a));
      return true;
    };
    info_.messages[name].takesArgument = true;
    return *this;
  }

 private:
  TypeInfo& info_;
};

// False only when T provably keeps Component's own (empty) hook: naming
// `&T::Hook` gives a pointer to a member of Component exactly when no class
// between Component and T declares it. A hook that cannot be named from
// here (declared private, overloaded) counts as overridden.
#define TG_OVERRIDES_HOOK(T, Hook)                                                      \
  [] {                                                                                  \
    if constexpr (requires { &T::Hook; })                                               \
      return !std::is_same_v<decltype(&T::Hook), void (Component::*)()>;                \
    else                                                                                \
      return true;                                                                      \
  }()

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo i;
    TypeBuilder<T> b(i);
    T::Describe(b);
    if constexpr (std::is_base_of_v<Component, T>) {
      if constexpr (!std::is_abstract_v<T>) {
        i.create = [] { return static_cast<Component*>(new T()); };
        i.copy = [](const Component& c) { return static_cast<Component*>(new T(static_cast<const T&>(c))); };
      }
      i.cppType = &typeid(T);
      i.physicsTick = TG_OVERRIDES_HOOK(T, OnPhysicsTick);
      i.frameTick = TG_OVERRIDES_HOOK(T, OnFrame);
      i.lateFrameTick = TG_OVERRIDES_HOOK(T, OnLateFrame);
    }
    return i;
  }();
  return info;
}
#undef TG_OVERRIDES_HOOK

// Records (plain data classes with their own fields) load from JSON objects.
Json DumpFields(const TypeInfo& type, const void* object);
void LoadFields(const TypeInfo& type, void* object, const Json& j, LoadContext& ctx);
void RemapFields(const TypeInfo& type, void* object, const RemapTable& t);

template <class T>
struct IsRecord {
  template <class U>
  static auto test(int) -> decltype(U::kIsRecord, std::true_type{});
  template <class>
  static std::false_type test(...);
  static constexpr bool value = decltype(test<T>(0))::value;
};

template <class T>
struct Codec<T, std::enable_if_t<IsRecord<T>::value>> {
  static void Load(T& v, const Json& j, LoadContext& ctx) { LoadFields(TypeOf<T>(), &v, j, ctx); }
  static Json Dump(const T& v) { return DumpFields(TypeOf<T>(), &v); }
  static void Remap(T& v, const RemapTable& t) { RemapFields(TypeOf<T>(), &v, t); }
};

}  // namespace tg

// Inside a component class body: its reflection hooks.
#define TG_COMPONENT(T)                                                       \
 public:                                                                      \
  const ::tg::TypeInfo& Type() const override { return ::tg::TypeOf<T>(); }  \
  static void Describe(::tg::TypeBuilder<T>& t);                              \
                                                                              \
 private:

// Inside a record class body (plain data loaded from the data files).
#define TG_RECORD(T)                                 \
 public:                                             \
  static constexpr bool kIsRecord = true;            \
  static void Describe(::tg::TypeBuilder<T>& t);
