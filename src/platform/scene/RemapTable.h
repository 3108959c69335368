// RemapTable: original object -> its copy, for the references inside a
// cloned tree (a Ref field pointing into the original must point into the
// clone; one pointing outside stays).
//
// A clone fills it in tree order, then codecs look references up with
// find(). It is a flat vector sorted on first lookup: one allocation for a
// whole tree instead of one per object, and lookups by binary search.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tg {

class Object;

class RemapTable {
 public:
  using value_type = std::pair<const Object*, Object*>;
  using const_iterator = std::vector<value_type>::const_iterator;

  void reserve(size_t n) { entries_.reserve(n); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // Adds a pair (a key added twice keeps its first copy).
  void emplace(const Object* original, Object* copy) {
    entries_.emplace_back(original, copy);
    sorted_ = false;
  }

  // The pair for `original`, or end().
  const_iterator find(const Object* original) const {
    Sort();
    auto it = std::lower_bound(entries_.begin(), entries_.end(), original,
                               [](const value_type& e, const Object* k) { return std::less<const Object*>()(e.first, k); });
    return it != entries_.end() && it->first == original ? it : entries_.end();
  }
  bool contains(const Object* original) const { return find(original) != end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  void Sort() const {
    if (sorted_) return;
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const value_type& a, const value_type& b) { return std::less<const Object*>()(a.first, b.first); });
    sorted_ = true;
  }

  mutable std::vector<value_type> entries_;
  mutable bool sorted_ = true;
};

}  // namespace tg
