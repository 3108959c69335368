// Numbers as text that reads back as the very same number: the shortest
// decimal form that parses (std::from_chars, strtof) to the same float or
// double. Recorded sessions and command lines written for replay use it.
#pragma once

#include <array>
#include <string>

#include "platform/core/CharConv.h"

namespace tg {

template <class Number>
std::string ShortestText(Number value) {
  std::array<char, 32> text{};
  const auto end = ToChars(text.data(), text.data() + text.size(), value).ptr;
  return std::string(text.data(), end);
}

}  // namespace tg
