// Whatever "High.inf" holds: the item read is a piece of its first line,
// and writing that item and reading the file again gives the item back.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "property.h"
#include "records/text_item_file.h"
#include "records/windows_1252.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString path = ScratchPath("High.inf");
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  PutScratch(path, input);

  const QString item = morvane::ReadTextItemFile(path);
  FUZZ_PROPERTY(!item.contains(QLatin1Char('\r')) && !item.contains(QLatin1Char('\n')));
  FUZZ_PROPERTY(item.size() <= 64 * 1024);
  const QByteArray itemBytes = morvane::ToWindows1252(item);
  FUZZ_PROPERTY(itemBytes.size() == item.size());
  qsizetype lineEnd = 0;
  while (lineEnd < input.size() && input[lineEnd] != '\r' && input[lineEnd] != '\n') ++lineEnd;
  FUZZ_PROPERTY(input.first(lineEnd).contains(itemBytes));

  morvane::WriteTextItemFile(path, item);
  FUZZ_PROPERTY(ScratchBytes(path) == '"' + itemBytes + "\"\r\n");
  // A quote inside the item ends it early: the one thing the format cannot hold.
  const qsizetype quote = item.indexOf(QLatin1Char('"'));
  FUZZ_PROPERTY(morvane::ReadTextItemFile(path) == (quote < 0 ? item : item.first(quote)));
  return 0;
}
