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
// value a fresh object carries is the member initialiser. How a field type
// is read and written is its Codec<T> (Codec.h).
#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/scene/Codec.h"

namespace tg {

using MessageArg = std::variant<std::monostate, int, float, std::string>;

struct FieldInfo {
  std::string name;
  std::function<void(void*, const Json&, LoadContext&)> load;
  std::function<void(const void*, Json&)> dump;
  std::function<void(void*, const RemapTable&)> remap;  // empty unless it holds references
};

// A class-level (static) field: it outlives every object and scene, so it
// is shown once per type, never read from the data.
struct ClassFieldInfo {
  std::string name;
  std::function<void(Json&)> dump;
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
  // The physics reports the type hears, under the same rule: a report goes
  // only to components whose class may do something with it.
  bool triggerEnter = true;
  bool triggerStay = true;
  bool triggerExit = true;
  bool contact = true;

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
    f.dump = [member](const void* o, Json& out) { Codec<F>::Dump(static_cast<const T*>(o)->*member, out); };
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
    info_.classFields.push_back({std::move(name), [member](Json& out) { Codec<F>::Dump(*member, out); }});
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

// The class that declares the member a member-function pointer names.
template <class Member>
struct MemberOwner;
template <class R, class C, class... A>
struct MemberOwner<R (C::*)(A...)> {
  using Type = C;
};

// False only when T provably keeps Component's own (empty) hook: naming
// `&T::Hook` gives a pointer to a member of Component exactly when no class
// between Component and T declares it. A hook that cannot be named from
// here (declared private, overloaded) counts as overridden.
#define TG_OVERRIDES_HOOK(T, Hook)                                                      \
  [] {                                                                                  \
    if constexpr (requires { &T::Hook; })                                               \
      return !std::is_same_v<typename MemberOwner<decltype(&T::Hook)>::Type, Component>; \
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
      i.triggerEnter = TG_OVERRIDES_HOOK(T, OnTriggerEnter);
      i.triggerStay = TG_OVERRIDES_HOOK(T, OnTriggerStay);
      i.triggerExit = TG_OVERRIDES_HOOK(T, OnTriggerExit);
      i.contact = TG_OVERRIDES_HOOK(T, OnContact);
    }
    return i;
  }();
  return info;
}
#undef TG_OVERRIDES_HOOK

// Records (plain data classes with their own fields) load from JSON objects.
void DumpFields(const TypeInfo& type, const void* object, Json& out);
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
  static void Dump(const T& v, Json& out) { DumpFields(TypeOf<T>(), &v, out); }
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
