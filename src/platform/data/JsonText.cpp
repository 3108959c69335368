#include "platform/data/JsonText.h"

#include <fstream>
#include <sstream>

namespace tg {
namespace {

// nlohmann's messages read "[json.exception.parse_error.101] parse error at
// line 3, column 7: syntax error while parsing ..."; we give the position
// ourselves and keep only the reason.
std::string ParseReason(const std::string& what) {
  size_t colon = what.find(": ", what.find("parse error"));
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string ShortJson(const Json& value) {
  std::string s = value.dump();
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

TextPosition PositionInText(std::string_view text, std::size_t offset) {
  TextPosition p;
  if (offset > text.size()) offset = text.size();
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

Json ParseJsonText(std::string_view text, const std::string& source) {
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const Json::parse_error& e) {
    // `byte` counts the characters read, the offending one included.
    TextPosition p = PositionInText(text, e.byte > 0 ? e.byte - 1 : 0);
    throw DataError(source + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
                    ParseReason(e.what()));
  }
}

Json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.generic_string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), file.generic_string());
}

}  // namespace tg
