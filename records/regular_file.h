#pragma once
// Record files are read only when they are plain files. A FIFO would hold
// the open until some writer came, and a device or socket has no content of
// the game's own, so any such name reads as a file that cannot be opened.

#include <QFile>
#include <QString>

#include "records/file_at.h"

namespace morvane {

// Opens the file for reading into file when it is a regular file (after
// following symbolic links); false otherwise. The open never blocks, and
// the type is checked on the file that was opened.
bool OpenRegularFile(QFile& file, const FileAt& at);
bool OpenRegularFile(QFile& file, const QString& path);

}  // namespace morvane
