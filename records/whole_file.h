#pragma once
// Every file the game writes takes the new bytes whole or keeps the old
// ones. Where the folder allows, the bytes go to a temporary file that takes
// the old one's place only once all is written, and it keeps the old file's
// owner, group and mode. Where the folder refuses that (no new file may be
// made there, the rename is refused, or the owner cannot be kept) a file
// the player may write is written in place: the new text at the start of
// the file, flushed, and only then the file cut to its length. A reader of
// the first line finds the old record or the new one, whenever the program
// is stopped.

#include <QByteArray>
#include <QString>

#include "records/file_at.h"

namespace morvane {

// Throws std::runtime_error whose what() describes the failure, path
// included. A name that stands for anything but a regular file is refused
// and left as it is; a symbolic link to one is written through and stays a
// link, and a dangling one is refused.
void WriteWholeFile(const FileAt& at, const QByteArray& bytes);
void WriteWholeFile(const QString& path, const QByteArray& bytes);

// What a file held before a write, so that the write can be undone when
// another that belongs with it fails. Of a file larger than the readers
// ever look at, only that much is kept.
struct FileBefore {
  bool existed = false;
  bool readable = false;
  QByteArray bytes;
};
FileBefore KeepFileBefore(const FileAt& at);

// Puts the file back as it was: its bytes written again, or the file
// removed when there was none. Throws std::runtime_error when it cannot.
void PutFileBack(const FileAt& at, const FileBefore& before);

}  // namespace morvane
