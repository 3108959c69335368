/*
 * Holds the C library versions of float parsing and formatting to the results of the standard
 * <charconv> functions. Parsing must agree on the error code, on where reading stopped and, on
 * success, on the value. Formatting must produce text that reads back to the same float and is as
 * short as the standard's. Both run as parameterised suites over named cases, and a separate test
 * covers a buffer that is too small.
 */
#include "platform/core/CharConv.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/CaseName.h"

namespace tg {
namespace {

// The C library path stands in for <charconv>'s floats where the standard
// library lacks them (the browser build); here both exist, so the one is held
// to the other.
struct TextCase {
  const char* name;
  std::string_view text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// type.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name << " (\"" << c.text << "\")"; }

class CLibraryFromCharsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CLibraryFromCharsTest, ReadsWhatCharconvReads) {
  const std::string_view text = GetParam().text;
  // Both start from the same value, which no case contains, so a parser that reports success
  // without storing a result is caught.
  float expected = -7, got = -7;
  const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
  const auto have = CLibraryFromChars(text.data(), text.data() + text.size(), got);
  EXPECT_EQ(have.ec, want.ec);
  // Compared as offsets from the start: "2.5s" must stop at 3, before the letter, and "abc" at 0.
  EXPECT_EQ(have.ptr - text.data(), want.ptr - text.data());
  // The value matters only on success. "1e60" is a well-formed number too large for float, so
  // there the error and the stopping point are what must agree.
  if (want.ec == std::errc()) {
    EXPECT_EQ(got, expected);
  }
}

// A leading plus or blank is accepted by the C library's own parsers but refused by from_chars, so
// those two cases need handling beyond a plain call.
INSTANTIATE_TEST_SUITE_P(
    Texts, CLibraryFromCharsTest,
    ::testing::Values(TextCase{"Whole", "12"}, TextCase{"Fraction", "0.25"}, TextCase{"Negative", "-3.5"},
                      TextCase{"Exponent", "1e-3"}, TextCase{"TrailingText", "2.5s"}, TextCase{"Empty", ""},
                      TextCase{"LeadingPlus", "+1"}, TextCase{"LeadingBlank", " 1"}, TextCase{"Letters", "abc"},
                      TextCase{"TooLarge", "1e60"}),
    testing_support::CaseName());

struct FloatCase {
  const char* name;
  float value;
};

void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name << " (" << c.value << ")"; }

class CLibraryToCharsTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(CLibraryToCharsTest, WritesTheShortestTextThatReadsBack) {
  for (std::chars_format format : {std::chars_format::general, std::chars_format::fixed}) {
    // Enough room for the longest case: 3e20 in fixed format takes 21 digits.
    char want[64], have[64];
    const auto wanted = std::to_chars(want, want + sizeof want, GetParam().value, format);
    const auto written = CLibraryToChars(have, have + sizeof have, GetParam().value, format);
    ASSERT_EQ(written.ec, std::errc());
    // to_chars adds no terminating zero, so the text is bounded by the returned pointer.
    const std::string text(have, written.ptr);
    EXPECT_EQ(std::stof(text), GetParam().value) << text;
    // Reading back alone would accept needless digits: 0.689999998 gives the same float as 0.69.
    // Comparing the length with the standard's rules that out.
    EXPECT_EQ(text.size(), static_cast<std::size_t>(wanted.ptr - want)) << text << " vs " << std::string(want, wanted.ptr);
  }
}

// The very small and very large values are where general and fixed formats differ most, one using
// an exponent and the other writing out the zeros.
INSTANTIATE_TEST_SUITE_P(Floats, CLibraryToCharsTest,
                         ::testing::Values(FloatCase{"One", 1.0f}, FloatCase{"Half", 0.5f},
                                           FloatCase{"ScaleStep", 0.69f}, FloatCase{"Colour", 0.19f},
                                           FloatCase{"Negative", -12.25f}, FloatCase{"Thousands", 1500.0f},
                                           FloatCase{"Tiny", 1e-5f}, FloatCase{"Huge", 3e20f}),
                         testing_support::CaseName());

TEST(CLibraryToChars, ReportsATooSmallBuffer) {
  // "0.125" needs five characters, two more than fit.
  char text[3];
  EXPECT_EQ(CLibraryToChars(text, text + sizeof text, 0.125f, std::chars_format::general).ec,
            std::errc::value_too_large);
}

}  // namespace
}  // namespace tg
