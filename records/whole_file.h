#pragma once
// Every file the game writes replaces the old one whole: the bytes go to a
// temporary file that takes the old one's place only once all is written,
// so a failed or interrupted write leaves the old file as it was. Only in a
// folder that takes no new file is a writable file written in place.

#include <QByteArray>
#include <QString>

namespace morvane {

// Throws std::runtime_error whose what() describes the failure, path
// included. A name that stands for anything but a regular file (a symbolic
// link to one is written through) is refused and left as it is.
void WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace morvane
