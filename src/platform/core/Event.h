// Event<Args...>: a multicast event with a subscriber list.
//
// Subscribers are added and removed by the callback's identity: an object and
// one of its member functions (`onItemEquiped.Add(this, &Tutorial::OnPlayerItemEquiped)`).
// Raising with no subscribers does nothing. Raising works on a snapshot, so a
// handler may unsubscribe itself (or others) while the event is being raised;
// a subscriber that is an Object and has been freed is skipped and dropped.
// Copying an event (as cloning a component does) gives one with no
// subscribers: the copy is a new event that nobody has subscribed to yet.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace tg {

template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  template <class C>
  void Add(C* object, void (C::*method)(Args...)) {
    Entry e = MakeEntry(object, method);
    DropFreed();  // a freed subscriber's address may be reused by the new one
    if (!Contains(e)) entries_.push_back(std::move(e));
  }

  template <class C>
  void Remove(C* object, void (C::*method)(Args...)) {
    Remove(MakeEntry(object, method));
  }

  void Raise(Args... args) {
    if (entries_.empty()) return;
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (!Contains(e)) continue;  // removed by an earlier handler
      if (e.Freed()) {
        Remove(e);
        continue;
      }
      e.call(args...);
    }
  }

  size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    const void* object = nullptr;
    unsigned char method[sizeof(void (Object::*)()) * 2] = {};
    bool hasId = false;
    ObjectId id{};
    std::function<void(Args...)> call;
    bool Same(const Entry& o) const {
      return object == o.object && id == o.id && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
    bool Freed() const { return hasId && !Object::IsAlive(id); }
  };

  template <class C>
  static Entry MakeEntry(C* object, void (C::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(Entry::method));
    Entry e;
    e.object = object;
    std::memcpy(e.method, &method, sizeof(method));
    if constexpr (std::is_base_of_v<Object, C>) {
      e.hasId = true;
      e.id = static_cast<const Object*>(object)->Id();
    }
    e.call = [object, method](Args... a) { (object->*method)(a...); };
    return e;
  }

  bool Contains(const Entry& e) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.Same(e); });
  }
  void Remove(const Entry& e) {
    std::erase_if(entries_, [&](const Entry& x) { return x.Same(e); });
  }
  void DropFreed() {
    std::erase_if(entries_, [](const Entry& x) { return x.Freed(); });
  }

  std::vector<Entry> entries_;
};

}  // namespace tg
