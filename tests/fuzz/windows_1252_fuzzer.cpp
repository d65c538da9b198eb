// Both ways through the code page. Every byte stands for one character and
// comes back as the same byte; a character comes back as itself when the
// code page holds it, and as one "?" per character when it does not.
#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "property.h"
#include "records/windows_1252.h"

namespace {

// Character to byte, as the reading direction has it.
const QHash<char32_t, char>& ByteOfCharacter() {
  static const QHash<char32_t, char> map = [] {
    QHash<char32_t, char> m;
    for (int b = 0; b < 256; ++b) {
      const QString one = morvane::FromWindows1252(QByteArray(1, static_cast<char>(b)));
      FUZZ_PROPERTY(one.size() == 1);
      FUZZ_PROPERTY(!m.contains(one[0].unicode()));
      m.insert(one[0].unicode(), static_cast<char>(b));
    }
    return m;
  }();
  return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString text = morvane::FromWindows1252(bytes);
  FUZZ_PROPERTY(text.size() == bytes.size());
  FUZZ_PROPERTY(morvane::ToWindows1252(text) == bytes);

  // The same bytes as UTF-16, lone surrogates and all.
  const QString units(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
  QByteArray expected;
  bool allHeld = true;
  for (qsizetype i = 0; i < units.size(); ++i) {
    char32_t cp = units[i].unicode();
    if (units[i].isHighSurrogate() && i + 1 < units.size() && units[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(units[i], units[i + 1]);
      ++i;
    }
    const auto held = ByteOfCharacter().constFind(cp);
    allHeld = allHeld && held != ByteOfCharacter().cend();
    expected.append(held != ByteOfCharacter().cend() ? *held : '?');
  }
  const QByteArray encoded = morvane::ToWindows1252(units);
  FUZZ_PROPERTY(encoded == expected);
  if (allHeld) FUZZ_PROPERTY(morvane::FromWindows1252(encoded) == units);
  return 0;
}
