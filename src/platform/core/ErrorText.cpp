/*
 * Cuts the bracketed id only when the message starts with the library's prefix and has a closing
 * "] "; other messages come back whole.
 */
#include "platform/core/ErrorText.h"

#include <string_view>

namespace tg {

std::string ErrorText(const std::exception& e) {
  std::string_view text(e.what());
  constexpr std::string_view kLibraryId = "[json.exception.";
  const auto end = text.find("] ");
  if (text.substr(0, kLibraryId.size()) == kLibraryId && end != std::string_view::npos) text.remove_prefix(end + 2);
  return std::string(text);
}

}  // namespace tg
