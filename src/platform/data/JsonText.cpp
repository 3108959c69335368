#include "platform/data/JsonText.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "platform/core/RegularFile.h"

namespace tg {
namespace {

// nlohmann's messages read "[json.exception.parse_error.101] parse error at
// line 3, column 7: syntax error while parsing ..."; we give the position
// ourselves and keep only the reason.
std::string ParseReason(const std::string& what) {
  size_t colon = what.find(": ", what.find("parse error"));
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Hands the parser one character at a time and counts them, so that an
// error the document builder finds itself (nesting too deep) has a place.
class CountingReader {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingReader(const char* at, std::size_t* read) : at_(at), read_(read) {}
  reference operator*() const { return *at_; }
  CountingReader& operator++() {
    ++at_;
    ++*read_;
    return *this;
  }
  CountingReader operator++(int) {
    CountingReader before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingReader& other) const { return at_ == other.at_; }
  bool operator!=(const CountingReader& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  std::size_t* read_;
};

// The library's own document builder, with a depth limit and with the place
// and reason of the first error kept instead of thrown.
class BoundedDocument {
 public:
  BoundedDocument(Json& out, const std::size_t& read) : dom_(out, false), read_(read) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& text) { return dom_.number_float(v, text); }
  bool string(std::string& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return Enter() && dom_.start_object(n); }
  bool key(std::string& k) { return dom_.key(k); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return Enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) {
    // `byte` counts the characters read, the offending one included.
    errorOffset_ = byte > 0 ? byte - 1 : 0;
    reason_ = e.id == 406 ? "the number is too large" + NumberOf(e.what()) : ParseReason(e.what());
    return false;
  }

  bool Failed() const { return !reason_.empty(); }
  std::size_t ErrorOffset() const { return errorOffset_; }
  std::string Reason() const { return Failed() ? reason_ : "not valid JSON"; }

 private:
  bool Enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    errorOffset_ = read_ > 0 ? read_ - 1 : 0;
    reason_ = "nested deeper than " + std::to_string(kMaxJsonDepth) + " objects and lists";
    return false;
  }
  // " (1e999)" out of "number overflow parsing '1e999'".
  static std::string NumberOf(const std::string& what) {
    const size_t open = what.find('\'');
    const size_t close = what.rfind('\'');
    if (open == std::string::npos || close <= open) return {};
    return " (" + what.substr(open + 1, close - open - 1) + ")";
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  const std::size_t& read_;
  int depth_ = 0;
  std::size_t errorOffset_ = 0;
  std::string reason_;
};

}  // namespace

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
  Json document;
  std::size_t read = 0;
  BoundedDocument builder(document, read);
  const CountingReader begin(text.data(), &read);
  const CountingReader end(text.data() + text.size(), &read);
  const bool parsed = Json::sax_parse(begin, end, &builder, Json::input_format_t::json, true, true);
  if (parsed && !builder.Failed()) return document;
  TextPosition p = PositionInText(text, builder.ErrorOffset());
  throw DataError(source + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + builder.Reason());
}

Json ReadJsonFile(const std::filesystem::path& file) {
  std::string text, why;
  if (!ReadRegularFile(file, text, why)) throw DataError(file.generic_string() + ": cannot be read (" + why + ")");
  return ParseJsonText(text, file.generic_string());
}

}  // namespace tg
