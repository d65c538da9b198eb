#pragma once
// Every file the game writes replaces the old one whole: the bytes go to a
// temporary file that takes the old one's place only once all is written,
// so a failed or interrupted write leaves the old file as it was.

#include <QByteArray>
#include <QString>

namespace morvane {

// Throws std::runtime_error whose what() describes the failure, path
// included.
void WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace morvane
