#include "platform/core/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

template <class T>
std::to_chars_result Write(char* first, char* last, T value, std::chars_format format) {
  const bool fixed = format == std::chars_format::fixed;
  // 9 (float) or 17 (double) significant digits always read back as the
  // same number; fixed notation may need many decimals for tiny values.
  const int most = fixed ? 330 : (std::is_same_v<T, float> ? 9 : 17);
  std::string text(400, '\0');
  int length = 0;
  for (int precision = fixed ? 0 : 1; precision <= most; ++precision) {
    length = std::snprintf(text.data(), text.size(), fixed ? "%.*f" : "%.*g", precision, static_cast<double>(value));
    const T back = std::is_same_v<T, float> ? std::strtof(text.c_str(), nullptr) : std::strtod(text.c_str(), nullptr);
    if (back == value) break;
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), static_cast<std::size_t>(length));
  return {first + length, std::errc()};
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
