// Whatever "Poker.ini" holds: the value has at most 19 characters, is "0"
// when the key is nowhere in the file, and a key set before the rest of the
// file is found with its value.
#include <QByteArray>
#include <QString>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "property.h"
#include "records/settings_file.h"
#include "scratch_file.h"

namespace {

constexpr std::size_t kValueChars = 19;

// A value inih passes on as it stands: no blanks, no comment marks.
std::string PlainValue(const QByteArray& input) {
  static constexpr char kChars[] = "0123456789.+-eEabcxyzXYZ";
  std::string value;
  for (qsizetype i = 0; i < input.size() && i < 30; ++i)
    value += kChars[static_cast<unsigned char>(input[i]) % (sizeof kChars - 1)];
  return value;
}

void CheckValue(const std::string& value) {
  FUZZ_PROPERTY(value.size() <= kValueChars);
  FUZZ_PROPERTY(value.find_first_of(std::string("\0\r\n", 3)) == std::string::npos);
  FUZZ_PROPERTY(std::isfinite(morvane::LastPaidAmount(value)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString path = ScratchPath("Poker.ini");
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  PutScratch(path, input);
  const std::string value = morvane::ReadLastPaidJacks(path);
  CheckValue(value);
  if (!input.toLower().contains("lastpaidjacks")) FUZZ_PROPERTY(value == "0");

  // The section and key at the top, in a case the input picks, then the input.
  const std::string planted = PlainValue(input);
  QByteArray section = "[Video Poker]";
  QByteArray key = "LastPaidJacks";
  for (qsizetype i = 0; i < input.size() && i < section.size() + key.size(); ++i) {
    if (!(input[i] & 1)) continue;
    QByteArray& text = i < section.size() ? section : key;
    char& c = text[i < section.size() ? i : i - section.size()];
    c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
  }
  PutScratch(path, section + "\r\n" + key + (size % 2 ? " = " : "=") + planted.c_str() + "\r\n" + input);
  const std::string found = morvane::ReadLastPaidJacks(path);
  CheckValue(found);
  FUZZ_PROPERTY(found == planted.substr(0, kValueChars));
  return 0;
}
