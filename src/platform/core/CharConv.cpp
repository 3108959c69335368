#include "platform/core/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tg {

namespace {

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
    return {first, std::errc::invalid_argument};
  const std::string copy(first, last);
  char* end = nullptr;
  errno = 0;
  const T parsed = std::is_same_v<T, float> ? std::strtof(copy.c_str(), &end) : std::strtod(copy.c_str(), &end);
  const char* stop = first + (end - copy.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

// The text of the fewest digits after the point, in printf's "%.*e" or
// "%.*f", that reads back as `value`: 8 (float) or 16 (double) digits after
// the first always do in scientific notation, and fixed notation may need
// hundreds for tiny values.
template <class T>
std::string Shortest(T value, bool scientific) {
  const int most = scientific ? (std::is_same_v<T, float> ? 8 : 16) : 330;
  std::string text(400, '\0');
  int length = 0;
  for (int precision = 0; precision <= most; ++precision) {
    length = std::snprintf(text.data(), text.size(), scientific ? "%.*e" : "%.*f", precision, static_cast<double>(value));
    const T back = std::is_same_v<T, float> ? std::strtof(text.c_str(), nullptr) : std::strtod(text.c_str(), nullptr);
    if (back == value) break;
  }
  text.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
  return text;
}

// As <charconv>: fixed, or the shorter of fixed and scientific (fixed on a tie).
template <class T>
std::to_chars_result Write(char* first, char* last, T value, std::chars_format format) {
  std::string text = Shortest(value, false);
  if (format != std::chars_format::fixed) {
    std::string scientific = Shortest(value, true);
    if (scientific.size() < text.size()) text = std::move(scientific);
  }
  if (text.empty() || static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace

std::from_chars_result CLibraryFromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}

std::from_chars_result CLibraryFromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

std::to_chars_result CLibraryToChars(char* first, char* last, float value, std::chars_format format) {
  return Write(first, last, value, format);
}

std::to_chars_result CLibraryToChars(char* first, char* last, double value, std::chars_format format) {
  return Write(first, last, value, format);
}

}  // namespace tg
