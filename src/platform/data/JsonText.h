// Reading JSON documents of the data folder with errors a designer can act on.
//
// A document that does not parse gives one DataError "<source>:<line>:<column>:
// <reason>", where line and column (both from 1) point at the last character
// the parser read: the end of the offending token, or just past the end of
// the text when it ends too early. Comments (// and /* */) are allowed, so scene files can
// carry notes. A file that cannot be read is "<file>: cannot be read".
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scene/TypeInfo.h"

namespace tg {

struct TextPosition {
  int line = 1;
  int column = 1;
};

// Line and column of the byte at `offset` (0-based) of `text`.
TextPosition PositionInText(std::string_view text, std::size_t offset);

// A value as it appears in error messages, cut to about 60 characters.
std::string ShortJson(const Json& value);

Json ParseJsonText(std::string_view text, const std::string& source);
Json ReadJsonFile(const std::filesystem::path& file);

}  // namespace tg
