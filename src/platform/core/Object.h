// Identity and liveness for everything the scene hands out references to.
//
// Every entity and component is an Object with an id made of a slot index and
// a generation. When the object is freed its slot's generation moves on, so an
// old id (held by a Ref) tests as absent instead of dangling. The table is
// process-wide because references survive scene reloads in class-level fields
// (instance slots) and must then read as absent, never as a stale pointer.
#pragma once

#include <cstdint>

namespace tg {

struct ObjectId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  Object(const Object&);             // a copy is a new object with its own id
  Object& operator=(const Object&);  // keeps this object's id
  virtual ~Object();

  ObjectId Id() const { return id_; }

  // True while the object with this id has not been freed.
  static bool IsAlive(ObjectId id);
  // Number of live objects, for tests and the state dump.
  static uint32_t LiveCount();

 private:
  ObjectId id_;
};

}  // namespace tg
