// Ref<T>: a weak reference to an entity or component.
//
// A Ref remembers the object's id and pointer; it tests as absent as soon as
// the object is freed (at the end of the frame in which it was destroyed, or
// with its scene). Get() returns nullptr when absent; using -> or * on an
// absent Ref throws Fault, which ends the running operation with a log line
// (the "missing reference" fault of authored data).
#pragma once

#include <string>
#include <type_traits>

#include "platform/core/Fault.h"
#include "platform/core/Object.h"

namespace tg {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), id_(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return ptr_ && Object::IsAlive(id_) ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }

  T& Require() const {
    if (T* p = Get()) return *p;
    throw Fault(ptr_ ? "reference to a destroyed object" : "reference not set");
  }

  ObjectId Id() const { return id_; }
  // Identity comparison: two refs to the same object (alive or not).
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  ObjectId id_{};
};

}  // namespace tg
