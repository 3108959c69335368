/*
 * Tests the text side of reading JSON: turning an offset into line and column, wrapping parse
 * failures into a DataError that starts with file and position, and quoting values briefly in
 * messages.
 */
#include "platform/data/JsonText.h"

#include <gmock/gmock.h>

namespace tg {
namespace {

TEST(JsonText, PositionCountsLinesAndColumnsFromOne) {
  const std::string text = "ab\ncd\n\nefg";
  struct Case {
    size_t offset;
    int line, column;
  };
  for (Case c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{2, 1, 3}, Case{3, 2, 1}, Case{6, 3, 1}, Case{9, 4, 3},
                 Case{99, 4, 4}}) {
    TextPosition p = PositionInText(text, c.offset);
    EXPECT_EQ(p.line, c.line) << c.offset;
    EXPECT_EQ(p.column, c.column) << c.offset;
  }
}

TEST(JsonText, AParseErrorPointsAtTheCharacterWhereParsingStopped) {
  struct Case {
    std::string text;
    std::string says;
  };
  // Where the text ends too early the position is one past its last character: the 7 characters of
  // the last case give column 8.
  for (const Case& c : {Case{"{\"a\": 1,\n \"b\" 2}", "f.json:2:6: syntax error"},
                        Case{"[1, 2,,]", "f.json:1:7: syntax error"},
                        Case{"{\n\n   tru", "f.json:3:7: syntax error"},
                        Case{"{\"a\": 1", "f.json:1:8: syntax error"}}) {
    try {
      ParseJsonText(c.text, "f.json");
      ADD_FAILURE() << c.text;
    } catch (const DataError& e) {
      EXPECT_THAT(e.what(), ::testing::StartsWith(c.says)) << e.what();
      // The JSON library's own message prefix must not reach the user.
      EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("json.exception")));
    }
  }
}

TEST(JsonText, AQuoteLooksAtNoMoreOfTheValueThanItShows) {
  // 100000 lists deep: dumping it whole would overflow the stack.
  Json deep = Json::array();
  Json* at = &deep;
  for (int depth = 0; depth < 100000; ++depth) {
    at->push_back(Json::array());
    at = &at->back();
  }
  const std::string quote = ShortJson(deep);
  // The quote is cut to 60 characters, the dots included: 57 + 3.
  EXPECT_EQ(quote, std::string(57, '[') + "...");
  EXPECT_EQ(ShortJson(Json::parse(R"({"a": [1, 2], "b": "c"})")), R"({"a": [1, 2], "b": "c"})");
  EXPECT_EQ(ShortJson(std::string("caf\xe9")), "\"caf\xef\xbf\xbd\"") << "a byte that is no UTF-8 is replaced";
}

TEST(JsonText, CommentsAreAllowed) {
  Json j = ParseJsonText("{ // the answer\n \"a\": /* really */ 42 }", "f.json");
  EXPECT_EQ(j.at("a"), 42);
}

TEST(JsonText, AFileThatCannotBeReadSaysSo) {
  // The inner handler checks the message and throws again, so that the outer check still sees the
  // exception and fails if none came.
  EXPECT_THROW(
      {
        try {
          ReadJsonFile("/nonexistent/x.json");
        } catch (const DataError& e) {
          EXPECT_STREQ(e.what(), "/nonexistent/x.json: cannot be read (No such file or directory)");
          throw;
        }
      },
      DataError);
}

}  // namespace
}  // namespace tg
