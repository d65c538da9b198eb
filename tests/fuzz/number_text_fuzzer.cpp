// The number texts of captions. The leading-number reading never fails, is
// infinite only beyond a double's range, and agrees with the strict reading
// wherever that one gives a number; the text
// written for a double reads back as the same double; the integer
// conversions round to the nearest, halves to even.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/number_text.h"
#include "property.h"

namespace {

void CheckWrittenText(double value) {
  const std::string text = morvane::NumberToText(value);
  FUZZ_PROPERTY(morvane::TextToNumber(text) == value);
  FUZZ_PROPERTY(morvane::LeadingNumber(text) == value);
  FUZZ_PROPERTY(morvane::LeadingNumber(" \t" + text + ",1") == value);
  FUZZ_PROPERTY(text != "-0");
}

template <typename Int>
void CheckRounding(double value, std::optional<Int> rounded) {
  constexpr double lo = std::numeric_limits<Int>::min(), hi = std::numeric_limits<Int>::max();
  if (!std::isfinite(value) || value < lo - 0.5 || value > hi + 0.5) {
    FUZZ_PROPERTY(!rounded);
    return;
  }
  if (value > lo - 0.5 && value < hi + 0.5) FUZZ_PROPERTY(rounded.has_value());
  if (!rounded) return;
  const double off = std::fabs(static_cast<double>(*rounded) - value);
  FUZZ_PROPERTY(off <= 0.5);
  if (off == 0.5) FUZZ_PROPERTY(*rounded % 2 == 0);
}

void CheckDouble(double value) {
  if (std::isfinite(value)) CheckWrittenText(value);
  CheckRounding(value, morvane::RoundToInt32(value));
  CheckRounding(value, morvane::RoundToInt16(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const double leading = morvane::LeadingNumber(text);
  FUZZ_PROPERTY(!std::isnan(leading));
  const std::optional<double> strict = morvane::TextToNumber(text);
  // Infinite only for a number too large for a double, which is no number
  // to the strict reading.
  if (std::isinf(leading)) FUZZ_PROPERTY(!strict);
  const std::optional<float> single = morvane::TextToSingle(text);
  if (strict) {
    FUZZ_PROPERTY(std::isfinite(*strict));
    FUZZ_PROPERTY(leading == *strict);
    FUZZ_PROPERTY(single.has_value() == (std::fabs(*strict) <= std::numeric_limits<float>::max()));
    if (single) FUZZ_PROPERTY(*single == static_cast<float>(*strict));
    CheckDouble(*strict);
  } else {
    FUZZ_PROPERTY(!single);
  }

  // The same bytes taken as a double, for values no text of the corpus spells.
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    CheckDouble(raw);
  }
  return 0;
}
