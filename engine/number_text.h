#pragma once
// Numbers on the table live in captions as text. These are the conversions
// every subsystem uses, so that a caption reads the same everywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// A caption read as a double: optional blanks, a sign, digits with an optional
// fraction and exponent, optional blanks. Anything else (empty text, words,
// "inf", "nan", a value beyond double range) is not a number.
std::optional<double> TextToNumber(std::string_view text);

// The same reading narrowed to single precision; a value beyond float range
// is not a number.
std::optional<float> TextToSingle(std::string_view text);

// The number found at the start of the text after leading blanks, or 0.
// Never fails: "135abc" gives 135, "" and "abc" give 0. A number too large
// for a double ("1e400") gives infinity, one too small for it 0.
double LeadingNumber(std::string_view text);

// Shortest decimal text that reads back as the same double ("88", "22.5",
// "100000"); positional for 1e-5 <= |value| < 1e15, exponent form beyond.
std::string NumberToText(double value);

// Round half to even into a signed integer; nullopt when out of range or NaN.
std::optional<std::int32_t> RoundToInt32(double value);
std::optional<std::int16_t> RoundToInt16(double value);

}  // namespace morvane
