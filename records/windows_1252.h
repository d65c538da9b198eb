#pragma once
// The score files hold one byte per character in the Windows "ANSI" code
// page 1252, so files written here read the same on the original platform.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace morvane {

// A character the code page cannot hold becomes "?".
QByteArray ToWindows1252(QStringView text);
QString FromWindows1252(QByteArrayView bytes);

}  // namespace morvane
