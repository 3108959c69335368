// Reading JSON documents of the data folder with errors a designer can act on.
//
// A document that does not parse gives one DataError "<source>:<line>:<column>:
// <reason>", where line and column (both from 1) point at the last character
// the parser read: the end of the offending token, or just past the end of
// the text when it ends too early. A number too large for a double is such
// an error too, and so is nesting deeper than kMaxJsonDepth objects and
// lists: everything that walks a document (the loaders, error quotes, the
// dump) may then recurse without a stack to fear for. Comments (// and /* */)
// are allowed, so scene files can carry notes. A file that cannot be read is
// "<file>: cannot be read"; a special file (a FIFO, a device) is refused
// without waiting on it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/TypeInfo.h"

namespace tg {

constexpr int kMaxJsonDepth = 128;

struct TextPosition {
  int line = 1;
  int column = 1;
};

// Line and column of the byte at `offset` (0-based) of `text`.
TextPosition PositionInText(std::string_view text, std::size_t offset);

Json ParseJsonText(std::string_view text, const std::string& source);
Json ReadJsonFile(const std::filesystem::path& file);

}  // namespace tg
