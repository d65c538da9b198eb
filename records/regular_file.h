#pragma once
// Record files are read only when they are plain files. A FIFO would hold
// the open until some writer came, and a device or socket has no content of
// the game's own, so any such name reads as a file that cannot be opened.

#include <QFile>
#include <QString>

namespace morvane {

// Opens path for reading into file when it names a regular file (after
// following symbolic links); false otherwise. The open never blocks, and
// the type is checked on the file that was opened.
bool OpenRegularFile(QFile& file, const QString& path);

}  // namespace morvane
