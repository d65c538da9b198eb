/*
 * Checks the conversions between text and numbers in both directions, and the rounding to
 * integers. TextToNumber and TextToSingle are strict and answer nullopt for text they cannot take
 * whole or a value out of range, while LeadingNumber takes what it can from the front and always
 * gives a double. NumberToText has to produce text that TextToNumber reads back to the same value.
 */
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace morvane {
namespace {

struct TextCase {
  const char* text;
  std::optional<double> number;
};

// Blanks and tabs are accepted around a number but not inside it. An exponent needs digits on both
// sides of the e, and one sign is the limit. Hex, inf and nan are refused although strtod would
// take them, and 1e400 is refused because it exceeds a double.
TEST(NumberTextTest, TextToNumberReadsOnlyWholeDecimalNumbers) {
  const TextCase cases[] = {
      {"1", 1},        {"8", 8},          {" 90 ", 90},       {"\t2\t", 2},     {"-3", -3},
      {"+4", 4},       {"22.5", 22.5},    {".5", 0.5},        {"5.", 5},        {"1e3", 1000},
      {"2.5E-1", 0.25}, {"1e+05", 100000}, {"0", 0},          {"", std::nullopt},
      {" ", std::nullopt}, {"abc", std::nullopt}, {"1a", std::nullopt}, {"1 2", std::nullopt},
      {"1,000", std::nullopt}, {"0x10", std::nullopt}, {"1e", std::nullopt},
      {"e5", std::nullopt}, {".", std::nullopt}, {"+", std::nullopt}, {"--1", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e400", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.number) << '"' << c.text << '"';
}

// The largest float is about 3.4e38, so 3e38 passes; 1e39 is a good double but must not become an
// infinite float.
TEST(NumberTextTest, TextToSingleRejectsValuesBeyondFloat) {
  EXPECT_EQ(TextToSingle("2.5"), 2.5f);
  EXPECT_TRUE(TextToSingle("3e38").has_value());
  EXPECT_EQ(TextToSingle("1e39"), std::nullopt);
  EXPECT_EQ(TextToSingle("-1e39"), std::nullopt);
  EXPECT_EQ(TextToSingle("x"), std::nullopt);
}

// Reading stops at the first character that cannot continue the number. In "1ex" the e has no
// digits and is dropped, leaving 1; in "Bob: 120" no number stands at the front, so the result is
// 0.
TEST(NumberTextTest, LeadingNumberNeverFails) {
  const std::pair<const char*, double> cases[] = {
      {"135abc", 135}, {"", 0},       {"abc", 0},     {"  -2.5x", -2.5}, {"1e5x", 100000},
      {"1ex", 1},      {"7 8", 7},    {"+.5", 0.5},   {"Bob: 120", 0},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(LeadingNumber(text), number) << '"' << text << '"';
}

TEST(NumberTextTest, LeadingNumberBeyondDoubleRangeIsInfiniteOrZero) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Even with e-50 these 400 digits are about 1e350, still above the double limit of about
  // 1.8e308.
  const std::string nines(400, '9');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const std::pair<std::string, double> cases[] = {
      {"1e400", kInf},        {"-1e400", -kInf},        {"  1E+400x", kInf},
      {".5e400", kInf},       {"00012e400", kInf},      {"1.8e308", kInf},
      {"1e99999999999999999999", kInf},                 {nines, kInf},
      {nines + "e-50", kInf},                           {"1e-400", 0},
      {"-1e-400", 0},         {tiny, 0},                {"12e-99999999999999999999", 0},
      {"1e308", 1e308},       {"99999999999999999999999", 1e23},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(LeadingNumber(text), number) << '"' << text << '"';
}

// 100000 and 1000000 must be written out, where the shortest form would be 1e+05 and 1e+06; at
// 1e15 the exponent form is expected. Negative zero loses its sign.
TEST(NumberTextTest, NumberToTextIsShortAndPositional) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},          {-0.0, "0"},          {88, "88"},          {22.5, "22.5"},
      {-3, "-3"},        {0.1, "0.1"},         {2400, "2400"},      {100000, "100000"},
      {1000000, "1000000"}, {2147483647, "2147483647"}, {0.25, "0.25"}, {1e15, "1e+15"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(NumberToText(number), text) << number;
}

// Equality is exact, so 1.0 / 3 needs enough digits to name that one double and no other.
TEST(NumberTextTest, NumberToTextReadsBack) {
  for (double v : {0.1, 1.0 / 3, 123456.789, 1e-7, 9.5e14, 1e300, -2.75})
    EXPECT_EQ(TextToNumber(NumberToText(v)), v) << NumberToText(v);
}

// The limits apply to the rounded value. 2147483647.4 rounds to the largest int32_t and fits;
// 2147483647.5 is a tie that goes to the even 2147483648 and is refused. At the lower end the tie
// -2147483648.5 goes to the even -2147483648, which fits.
TEST(NumberTextTest, RoundToInt32HalvesToEvenWithinRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, std::optional<int32_t>> cases[] = {
      {0.5, 0},          {1.5, 2},           {2.5, 2},           {-2.5, -2},
      {-3.5, -4},        {2.4999, 2},        {26.5, 26},         {51.5, 52},
      {2147483647.4, 2147483647}, {2147483647.5, std::nullopt}, {-2147483648.5, -2147483648},
      {-2147483649.0, std::nullopt}, {nan, std::nullopt}, {inf, std::nullopt},
  };
  for (const auto& [number, result] : cases) EXPECT_EQ(RoundToInt32(number), result) << number;
}

// The same edges for 16 bits: 32767.5 becomes 32768 and is refused, -32768.5 becomes -32768 and is
// kept.
TEST(NumberTextTest, RoundToInt16HalvesToEvenWithinRange) {
  const std::pair<double, std::optional<int16_t>> cases[] = {
      {1.5, 2}, {26.5, 26}, {32767.4, 32767}, {32767.5, std::nullopt},
      {-32768.5, -32768}, {-32769, std::nullopt},
  };
  for (const auto& [number, result] : cases) EXPECT_EQ(RoundToInt16(number), result) << number;
}

}  // namespace
}  // namespace morvane
