/*
 * Converts keys and virtual buttons to and from text through two tables in which an enumerator's
 * value is the index of its name. Both directions rest on that, so a new enumerator needs its name
 * at the same position in the table.
 */
#include "platform/input/InputNames.h"

#include <array>
#include <cstddef>

namespace tg {

namespace {

// In the order of the enumerations.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
};

constexpr std::array<std::string_view, static_cast<std::size_t>(VirtualButton::Count)> kButtonNames = {
    "Fire1",
    "Fire2",
};

// Catches a name missing from a table (a surplus one does not compile).
static_assert(!kKeyNames.back().empty() && !kButtonNames.back().empty());

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, whatever the locale; other characters must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Scans the table in order and casts the matching index to the enumerator: "fire2" differs from
// entry 0 and matches entry 1, giving Fire2. An empty name matches nothing.
template <class Enum, std::size_t N>
std::optional<Enum> Lookup(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (SameIgnoringCase(names[i], name)) return static_cast<Enum>(i);
  return std::nullopt;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) { return Lookup<Key>(kKeyNames, name); }

// at() throws std::out_of_range for Count or any other value beyond the table.
std::string_view KeyName(Key key) { return kKeyNames.at(static_cast<std::size_t>(key)); }

std::optional<VirtualButton> VirtualButtonFromName(std::string_view name) {
  return Lookup<VirtualButton>(kButtonNames, name);
}

std::string_view VirtualButtonName(VirtualButton button) {
  return kButtonNames.at(static_cast<std::size_t>(button));
}

}  // namespace tg
