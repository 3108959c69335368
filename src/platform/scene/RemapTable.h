// RemapTable: original object -> its copy, for the references inside a
// cloned tree (a Ref field pointing into the original must point into the
// clone; one pointing outside stays).
//
// A clone fills it while copying, then codecs look references up with
// find(it) / end() / it->second. It is an open-addressing hash table in one
// flat array: one allocation for a whole tree instead of one per object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tg {

class Object;

class RemapTable {
 public:
  using value_type = std::pair<const Object*, Object*>;
  using const_iterator = const value_type*;

  // Room for n pairs without growing.
  void reserve(size_t n) {
    size_t want = 16;
    while (want < n * 2) want *= 2;
    if (want > slots_.size()) Rehash(want);
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Adds a pair; a key that is already there keeps its first copy.
  void emplace(const Object* original, Object* copy) {
    if (!original) return;
    if ((size_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    value_type& slot = Probe(original);
    if (slot.first) return;
    slot = {original, copy};
    ++size_;
  }

  // The pair for `original`, or end().
  const_iterator find(const Object* original) const {
    if (!original || slots_.empty()) return end();
    const value_type& slot = const_cast<RemapTable*>(this)->Probe(original);
    return slot.first ? &slot : end();
  }
  bool contains(const Object* original) const { return find(original) != end(); }
  const_iterator end() const { return slots_.data() + slots_.size(); }

 private:
  // The slot holding `key`, or the empty slot where it would go.
  value_type& Probe(const Object* key) {
    const size_t mask = slots_.size() - 1;
    // Objects are at least 8-byte aligned: drop those bits, then spread.
    size_t i = static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 3) * 0x9E3779B97F4A7C15ull >> 20) & mask;
    while (slots_[i].first && slots_[i].first != key) i = (i + 1) & mask;
    return slots_[i];
  }
  void Rehash(size_t capacity) {
    std::vector<value_type> old = std::move(slots_);
    slots_.assign(capacity, value_type{nullptr, nullptr});
    size_ = 0;
    for (const value_type& e : old)
      if (e.first) emplace(e.first, e.second);
  }

  std::vector<value_type> slots_;
  size_t size_ = 0;
};

}  // namespace tg
