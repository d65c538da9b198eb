#include "records/settings_file.h"

#include <ini.h>

#include <QByteArray>
#include <QFile>
#include <cstring>
#include <strings.h>

#include "engine/number_text.h"
#include "records/regular_file.h"

namespace morvane {
namespace {

constexpr qint64 kMaxFileBytes = 1024 * 1024;
// The reader takes INI_MAX_LINE - 1 bytes at a time and treats the rest of a
// longer line as a line of its own; cut lines short so that never happens.
constexpr qsizetype kMaxLineBytes = INI_MAX_LINE - 3;
constexpr std::size_t kMaxValueChars = 19;  // a 20-character buffer and its terminator
constexpr float kCreditValue = 0.25f;

struct Lookup {
  bool found = false;
  std::string value;
};

int OnEntry(void* user, const char* section, const char* name, const char* value) {
  auto& lookup = *static_cast<Lookup*>(user);
  if (lookup.found || !value) return 1;
  if (strcasecmp(section, "Video Poker") == 0 && strcasecmp(name, "LastPaidJacks") == 0) {
    lookup.found = true;
    lookup.value.assign(value, strnlen(value, kMaxValueChars));
  }
  return 1;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Debian's inih joins an indented line to the value before it. The Windows
// reader knows no such thing, so every line loses its leading blanks first.
// A CR alone ends a line too, as it does in the score files; inih would keep
// it inside the value.
QByteArray WithoutIndents(const QByteArray& text) {
  QByteArray out;
  out.reserve(text.size() + 1);
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && !IsLineEnd(text[end])) ++end;
    qsizetype i = start;
    while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
    out.append(text.constData() + i, std::min(end - i, kMaxLineBytes)).append('\n');
    start = end + 1;
  }
  return out;
}

std::string LastPaidJacksOf(QFile& file) {
  QByteArray text = WithoutIndents(file.read(kMaxFileBytes));
  Lookup lookup;
  ini_parse_string(text.constData(), &OnEntry, &lookup);
  return lookup.found ? lookup.value : "0";
}

}  // namespace

std::string ReadLastPaidJacks(const FileAt& ini) {
  QFile file;
  return OpenRegularFile(file, ini) ? LastPaidJacksOf(file) : "0";
}

std::string ReadLastPaidJacks(const QString& iniPath) {
  QFile file;
  return OpenRegularFile(file, iniPath) ? LastPaidJacksOf(file) : "0";
}

float LastPaidAmount(std::string_view value) {
  return TextToSingle(value).value_or(0.0f) * kCreditValue;
}

QString LastPaidCaption(std::string_view value, const QLocale& locale) {
  return locale.toCurrencyString(static_cast<double>(LastPaidAmount(value)));
}

}  // namespace morvane
