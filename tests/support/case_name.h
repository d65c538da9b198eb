#pragma once
// Readable names for parametrised cases: "Values/LastPaidTest.Shows/not_a_number"
// rather than a number, in gtest's output and in ctest's list alike.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace morvane::testing {

// A test name may hold only letters, digits and '_': anything else becomes '_'.
inline std::string CaseName(std::string_view text) {
  std::string name(text);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name.empty() ? "_" : name;
}

// The name generator of case tables whose rows have a `name`.
struct ByCaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.name);
  }
};

}  // namespace morvane::testing
