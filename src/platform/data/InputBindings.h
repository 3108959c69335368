// InputBindings: which keys and mouse buttons hold the virtual buttons
// "Fire1" and "Fire2", from data/settings.json, published as an engine
// service for the window's input device (engine.FindService<InputBindings>()).
//
// Mouse buttons are numbered as usual: 0 left (the pointer), 1 right,
// 2 middle. The defaults, also written in the shipped settings:
//   "Fire1": ["Mouse0", "Space", "LeftControl"]   a tap or the space bar starts a level
//   "Fire2": ["Mouse1", "LeftAlt"]
// The pointer holds "Fire1" in any case (see Input.h); listing Mouse0 says so.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/input/InputNames.h"

namespace tg {

struct InputBindings {
  struct Binding {
    std::vector<Key> keys;
    std::vector<int> mouseButtons;
  };
  std::array<Binding, static_cast<std::size_t>(VirtualButton::Count)> buttons;

  const Binding& Of(VirtualButton b) const { return buttons[static_cast<std::size_t>(b)]; }
  Binding& Of(VirtualButton b) { return buttons[static_cast<std::size_t>(b)]; }

  static InputBindings Defaults() {
    InputBindings d;
    d.Of(VirtualButton::Fire1) = {{Key::Space, Key::LeftControl}, {0}};
    d.Of(VirtualButton::Fire2) = {{Key::LeftAlt}, {1}};
    return d;
  }
};

}  // namespace tg
