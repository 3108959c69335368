// Names the cases of a parameterised suite after their own `name` field, so
// ctest lists "Table/LoaderErrors.NameFileEntityComponentAndField/UnknownLayerName"
// instead of the case's bytes (which hold pointers and change from run to
// run). A name in words ("unknown layer name") becomes one capital per word;
// anything but letters and digits only separates words.
//
//   struct ErrorCase { const char* name; std::string json; };
//   void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name << ": " << c.json; }
//   INSTANTIATE_TEST_SUITE_P(Table, LoaderErrors, ::testing::Values(...), testing_support::CaseName());
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace tg::testing_support {

inline std::string TestNameOf(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (const char c : words) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return name;
}

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return TestNameOf(info.param.name);
  }
};

}  // namespace tg::testing_support
