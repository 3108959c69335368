// Numbers to and from text, locale-free, as <charconv> has them: FromChars
// for whole and floating-point numbers, ToChars for floats and doubles (the
// shortest text that reads back as the same number, in general or fixed
// notation).
//
// Older libc++ (the one the WebAssembly toolchain ships) has <charconv> for
// whole numbers only; there the floating-point cases go through the C
// library (CLibraryFromChars, CLibraryToChars: strtof/strtod on a copy,
// snprintf with growing precision), with the same answers for the numbers the
// game reads and writes: no leading blank or '+', the parsed prefix's end,
// out of range reported.
#pragma once

#include <charconv>
#include <string>
#include <system_error>
#include <type_traits>

namespace tg {

std::from_chars_result CLibraryFromChars(const char* first, const char* last, float& value);
std::from_chars_result CLibraryFromChars(const char* first, const char* last, double& value);
std::to_chars_result CLibraryToChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result CLibraryToChars(char* first, char* last, double value, std::chars_format format);

#if defined(_LIBCPP_VERSION)
#define TG_CHARCONV_HAS_FLOATS 0
#else
#define TG_CHARCONV_HAS_FLOATS 1
#endif

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if TG_CHARCONV_HAS_FLOATS
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_integral_v<T>) {
    return std::from_chars(first, last, value);
  } else {
    return CLibraryFromChars(first, last, value);
  }
#endif
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format = std::chars_format::general) {
  static_assert(std::is_floating_point_v<T>, "whole numbers go to std::to_chars");
#if TG_CHARCONV_HAS_FLOATS
  return format == std::chars_format::general ? std::to_chars(first, last, value)
                                              : std::to_chars(first, last, value, format);
#else
  return CLibraryToChars(first, last, value, format);
#endif
}

}  // namespace tg
