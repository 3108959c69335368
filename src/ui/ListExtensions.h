// ListExtensions: small utilities on lists.
//
// Shuffle reorders a list in place with the Fisher–Yates method, drawing
// from the platform's random generator (engine.random, seeded by --seed),
// so every order is equally likely and a seeded run is reproducible. The
// upgrades screen shuffles a copy of the catalogue's upgrades to pick its
// offers:
//
//   std::vector<Upgrade> offers = catalogue.upgrades;
//   ListExtensions::Shuffle(offers, GetEngine().random);
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace tg {

struct ListExtensions {
  // For i from 0 to n - 2, swaps element i with one drawn from i..n - 1.
  // Lists of 0 or 1 elements stay as they are.
  template <class T>
  static void Shuffle(std::vector<T>& list, Random& random) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i + 1 < n; ++i) {
      const int j = random.Range(i, n);
      if (j != i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }
};

}  // namespace tg
