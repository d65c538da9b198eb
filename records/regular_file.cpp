/*
 * Opens by descriptor first and inspects afterwards, so both overloads share one check and differ
 * only in how they find the file.
 */
#include "records/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane {
namespace {

bool OpenFd(QFile& file, int fd) {
  if (fd < 0) return false;
  struct stat st {};
  // AutoCloseHandle gives the descriptor to the QFile once its open succeeds; until then it
  // belongs to this function, which closes it on failure.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

// Non-blocking, so a FIFO with no writer does not hold the open.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

}  // namespace

bool OpenRegularFile(QFile& file, const FileAt& at) {
  if (at.folder < 0) return false;
  return OpenFd(file, ::openat(at.folder, at.name.constData(), kReadFlags));
}

bool OpenRegularFile(QFile& file, const QString& path) {
  return OpenFd(file, ::open(QFile::encodeName(path).constData(), kReadFlags));
}

}  // namespace morvane
