// The keys and virtual buttons the input knows, and their names as written
// in input scripts and read by tools ("F3", "LeftShift", "T", "Fire1").
//
// Names follow the usual engine spelling: letters "A".."Z", digits
// "Alpha0".."Alpha9", "F1".."F12", "Space", "Return", "Escape", "Tab",
// "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl",
// "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow".
// Lookups ignore letter case, so "t" and "leftshift" work too.
#pragma once

#include <optional>
#include <string_view>

namespace tg {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Return, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Count
};

// The virtual buttons the game reads by name.
enum class VirtualButton { Fire1, Fire2, Count };

std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

std::optional<VirtualButton> VirtualButtonFromName(std::string_view name);
std::string_view VirtualButtonName(VirtualButton button);

}  // namespace tg
