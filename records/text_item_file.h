#pragma once
// "High.inf" and "Score.inf": one line holding one quoted text item,
// "text" followed by CR LF, one byte per character (Windows-1252).

#include <QString>

#include "records/file_at.h"

namespace morvane {

// Replaces the whole file with the item, written exactly as passed: no
// trimming, no escaping of quotes or commas. Throws std::runtime_error with
// the failure's description; the old file is then left as it was.
void WriteTextItemFile(const FileAt& at, const QString& item);
void WriteTextItemFile(const QString& path, const QString& item);

// The first item of the first line: leading blanks skipped; a quoted item
// runs to the next quote, commas and blanks included; an unquoted one to the
// first comma or the end of the line. A file that is missing, empty or
// cannot be read gives the empty text. Never fails.
QString ReadTextItemFile(const FileAt& at);
QString ReadTextItemFile(const QString& path);

}  // namespace morvane
