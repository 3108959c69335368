#include "platform/core/Object.h"

#include <vector>

namespace tg {
namespace {

struct Slot {
  uint32_t generation = 1;
  bool used = false;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays unused
  std::vector<uint32_t> free;
  uint32_t live = 0;

  ObjectId Acquire() {
    uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back(Slot{});
    }
    slots[index].used = true;
    ++live;
    return {index, slots[index].generation};
  }

  void Release(ObjectId id) {
    Slot& s = slots[id.index];
    s.used = false;
    ++s.generation;
    free.push_back(id.index);
    --live;
  }
};

// Never destroyed: objects held by statics may be freed after every other
// static of the program is gone, and they still release their slot here.
Table& TheTable() {
  static Table* table = new Table;
  return *table;
}

}  // namespace

Object::Object() : id_(TheTable().Acquire()) {}
Object::Object(const Object&) : id_(TheTable().Acquire()) {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { TheTable().Release(id_); }

bool Object::IsAlive(ObjectId id) {
  const Table& t = TheTable();
  return id.index != 0 && id.index < t.slots.size() && t.slots[id.index].used &&
         t.slots[id.index].generation == id.generation;
}

uint32_t Object::LiveCount() { return TheTable().live; }

}  // namespace tg
