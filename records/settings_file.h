#pragma once
// "Poker.ini": section "Video Poker", key "LastPaidJacks", the credits last
// paid, shown at start-up as money. The game only ever reads it.

#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

#include "records/file_at.h"

namespace morvane {

// The value's text, at most its first 19 characters; "0" when the file, the
// section or the key is missing. Section and key match without regard to
// case, and the first match wins.
std::string ReadLastPaidJacks(const FileAt& ini);
std::string ReadLastPaidJacks(const QString& iniPath);

// The value in single precision times the worth of a credit (0.25); a text
// that is not a number, or does not fit a single, counts as 0.
float LastPaidAmount(std::string_view value);

// The amount in the locale's currency format, as lblPaid shows it.
QString LastPaidCaption(std::string_view value, const QLocale& locale = QLocale());

}  // namespace morvane
