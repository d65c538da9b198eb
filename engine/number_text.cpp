#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace morvane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Length of the longest prefix of s that is a plain decimal number
// ([+-]digits[.digits][e[+-]digits]), 0 when there is none.
std::size_t NumberPrefixLength(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++expDigits;
    if (expDigits > 0) i = j;
  }
  return i;
}

std::optional<double> ParsePrefix(std::string_view s, std::size_t len) {
  // from_chars rejects a leading '+'.
  if (len > 0 && s[0] == '+') {
    s.remove_prefix(1);
    --len;
  }
  double value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + len, value);
  if (ec != std::errc() || ptr != s.data() + len || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A plain decimal number (as NumberPrefixLength takes it) beyond double
// range: its decimal exponent says whether it is too large or too small.
double BeyondRange(std::string_view s) {
  const bool negative = s.front() == '-';
  if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
  std::size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  long long magnitude = 0;  // the power of ten of the first significant digit
  std::size_t whole = 0;
  while (i + whole < s.size() && s[i + whole] >= '0' && s[i + whole] <= '9') ++whole;
  i += whole;
  if (whole > 0) {
    magnitude = static_cast<long long>(std::min<std::size_t>(whole, 1'000'000'000)) - 1;
  } else if (i < s.size() && s[i] == '.') {
    std::size_t zeros = 0;
    while (i + 1 + zeros < s.size() && s[i + 1 + zeros] == '0') ++zeros;
    magnitude = -static_cast<long long>(std::min<std::size_t>(zeros, 1'000'000'000)) - 1;
  }
  const std::size_t e = s.find_first_of("eE");
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::size_t j = e + 1;
    const bool down = j < s.size() && s[j] == '-';
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    for (; j < s.size() && exponent < 1'000'000'000; ++j) exponent = exponent * 10 + (s[j] - '0');
    if (down) exponent = -exponent;
  }
  const double size = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -size : size;
}

}  // namespace

std::optional<double> TextToNumber(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  std::size_t len = NumberPrefixLength(s);
  if (len == 0 || len != s.size()) return std::nullopt;
  return ParsePrefix(s, len);
}

std::optional<float> TextToSingle(std::string_view text) {
  auto value = TextToNumber(text);
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*value);
}

double LeadingNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  std::size_t len = NumberPrefixLength(text);
  if (len == 0) return 0;
  // A number too large for a double still outweighs every balance.
  if (std::optional<double> value = ParsePrefix(text, len)) return *value;
  return BeyondRange(text.substr(0, len));
}

std::string NumberToText(double value) {
  if (value == 0) return "0";  // no "-0"
  char buf[64];
  // The plain shortest form would turn 100000 into "1e+05"; captions keep
  // ordinary sizes in positional digits, still the shortest that reads back.
  double size = std::fabs(value);
  auto format = size >= 1e-5 && size < 1e15 ? std::chars_format::fixed : std::chars_format::general;
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, format);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

namespace {
template <typename Int>
std::optional<Int> RoundToInt(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = std::nearbyint(value);  // default rounding mode: halves to even
  if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
      r > static_cast<double>(std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(r);
}
}  // namespace

std::optional<std::int32_t> RoundToInt32(double value) { return RoundToInt<std::int32_t>(value); }
std::optional<std::int16_t> RoundToInt16(double value) { return RoundToInt<std::int16_t>(value); }

}  // namespace morvane
