#include "records/text_item_file.h"

#include <QByteArray>
#include <QFile>

#include "records/regular_file.h"
#include "records/whole_file.h"
#include "records/windows_1252.h"

namespace morvane {
namespace {

// Far beyond anything the game writes; keeps a damaged file from flooding
// the high-score label or slowing the start.
constexpr qint64 kMaxLineBytes = 64 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView FirstItem(QByteArrayView line) {
  qsizetype i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  line = line.sliced(i);
  if (!line.empty() && line.front() == '"') {
    line = line.sliced(1);
    qsizetype end = line.indexOf('"');
    return end < 0 ? line : line.first(end);  // unterminated: the rest of the line
  }
  qsizetype comma = line.indexOf(',');
  return comma < 0 ? line : line.first(comma);
}

QByteArray TextItemBytes(const QString& item) {
  QByteArray bytes;
  bytes.append('"').append(ToWindows1252(item)).append('"').append("\r\n");
  return bytes;
}

QString FirstItemOf(QFile& file) {
  QByteArray line = file.readLine(kMaxLineBytes);
  // CR alone ends a line as well as LF.
  qsizetype end = 0;
  while (end < line.size() && line[end] != '\r' && line[end] != '\n') ++end;
  return FromWindows1252(FirstItem(QByteArrayView(line).first(end)));
}

}  // namespace

void WriteTextItemFile(const FileAt& at, const QString& item) { WriteWholeFile(at, TextItemBytes(item)); }

void WriteTextItemFile(const QString& path, const QString& item) {
  WriteWholeFile(path, TextItemBytes(item));
}

QString ReadTextItemFile(const FileAt& at) {
  QFile file;
  return OpenRegularFile(file, at) ? FirstItemOf(file) : QString();
}

QString ReadTextItemFile(const QString& path) {
  QFile file;
  return OpenRegularFile(file, path) ? FirstItemOf(file) : QString();
}

}  // namespace morvane
