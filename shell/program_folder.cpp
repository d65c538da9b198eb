#include "shell/program_folder.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace morvane {
namespace {

struct Folder {
  bool opened = false;  // tried, that is: fd may still be -1
  int fd = -1;
  int error = 0;        // why fd is -1
  bool noPath = false;  // the executable's own path could not be read
  QByteArray path;
};
Folder g_folder;

QByteArray WithoutTrailingSlash(QByteArray dir) {
  while (dir.size() > 1 && dir.endsWith('/')) dir.chop(1);
  return dir;
}

void Reset() {
  if (g_folder.fd >= 0) ::close(g_folder.fd);
  g_folder = Folder{};
}

void Open(const QByteArray& path) {
  Reset();
  g_folder.opened = true;
  g_folder.path = path;
  // O_PATH asks nothing of the folder itself but that it be reached: one
  // the player may not list still gives its files.
  g_folder.fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (g_folder.fd < 0) g_folder.error = errno;
}

// The executable's path as the kernel keeps it, whatever its bytes and
// however long it is.
bool ExecutablePath(QByteArray& path, int& error) {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) {
      error = errno;
      return false;
    }
    if (static_cast<std::size_t>(n) < buffer.size()) {
      path = QByteArray(buffer.data(), n);
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

void OpenExecutableFolder() {
  QByteArray exe;
  int error = 0;
  if (!ExecutablePath(exe, error)) {
    Reset();
    g_folder.opened = true;
    g_folder.error = error;
    g_folder.noPath = true;
    return;
  }
  // A removed executable reads as "path (deleted)": the folder part holds.
  const qsizetype slash = exe.lastIndexOf('/');
  Open(slash <= 0 ? QByteArray("/") : exe.first(slash));
}

const Folder& Current() {
  if (!g_folder.opened) OpenExecutableFolder();
  return g_folder;
}

}  // namespace

bool OpenProgramFolder(std::string* reason) {
  const Folder& folder = Current();
  if (folder.fd >= 0) return true;
  if (reason) {
    *reason = folder.noPath
                  ? std::string("cannot find the program folder: /proc/self/exe: ")
                  : "cannot open the program folder \"" + folder.path.toStdString() + "\": ";
    *reason += std::strerror(folder.error);
  }
  return false;
}

int ProgramFolderFd() {
  const Folder& folder = Current();
  if (folder.fd < 0) errno = folder.error;
  return folder.fd;
}

namespace {

// The folder's descriptor for a plain name of it; -1 with errno set for no
// folder, or for a path out of it.
int FolderFor(const char* name) {
  const int dir = ProgramFolderFd();
  if (dir >= 0 && std::strchr(name, '/')) {
    errno = EINVAL;
    return -1;
  }
  return dir;
}

}  // namespace

int OpenProgramFile(const char* name, int flags, mode_t mode) {
  const int dir = FolderFor(name);
  return dir < 0 ? -1 : ::openat(dir, name, flags, mode);
}

int StatProgramFile(const char* name, struct stat* st) {
  const int dir = FolderFor(name);
  return dir < 0 ? -1 : ::fstatat(dir, name, st, 0);
}

QByteArray ProgramFolderBytes() { return Current().path; }

QString ProgramFolder() { return QFile::decodeName(Current().path); }

void SetProgramFolder(const QString& folder) {
  if (folder.isEmpty()) {
    Reset();
    return;
  }
  Open(WithoutTrailingSlash(QFile::encodeName(folder)));
}

}  // namespace morvane
