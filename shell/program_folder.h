#pragma once
// The program folder: the folder that holds the executable. It is opened
// once, from the executable's own path taken as bytes, and kept open; every
// file of the game's (the records, the sounds, their temporary files) is
// reached through it by name. A folder whose name is not valid text, or
// whose path comes close to the system's length limit, then works as any
// other, and nothing is ever looked for outside it.

#include <QByteArray>
#include <QString>
#include <string>
#include <sys/types.h>

struct stat;

namespace morvane {

// Opens the executable's folder unless it is open already. False when it
// cannot be opened, with the reason as one line of text.
bool OpenProgramFolder(std::string* reason = nullptr);

// The open folder, for openat(), fstatat(), renameat() and the like (it
// is an O_PATH descriptor); opened on first use. -1 when it cannot be
// opened, with errno set to why.
int ProgramFolderFd();

// Opens the file of the program folder by name (a plain name, no "/") with
// openat's flags and mode: -1 with errno set on failure. A symbolic link in
// the folder is followed unless the flags hold O_NOFOLLOW.
int OpenProgramFile(const char* name, int flags, mode_t mode = 0);
// The file's status by name, following a link as the open does: 0, or -1
// with errno set.
int StatProgramFile(const char* name, struct stat* st);

// The folder's path as bytes, and as text for messages (bytes that are not
// valid text show as replacement characters); no trailing "/" except at
// the root.
QByteArray ProgramFolderBytes();
QString ProgramFolder();

// Tests: another folder in place of the executable's; an empty text goes
// back to the executable's.
void SetProgramFolder(const QString& folder);

}  // namespace morvane
