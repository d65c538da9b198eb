#include "records/whole_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "records/regular_file.h"

namespace morvane {
namespace {

// As much as the readers ever take of a record: its first line, within
// its first 64 KiB.
constexpr qint64 kMaxKeptBytes = 64 * 1024;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return *this;
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes it now; a failed close is a failed write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

[[noreturn]] void Fail(const FileAt& at, const QString& reason) {
  throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(at.shown, reason).toStdString());
}

[[noreturn]] void Fail(const FileAt& at, int error) {
  Fail(at, QString::fromLocal8Bit(std::strerror(error)));
}

bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done), done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += n;
  }
  return true;
}

// A refusal by the folder or the file's owner, not a failure of the disk.
bool Refused(int error) { return error == EACCES || error == EPERM; }

void WriteInPlace(const FileAt& at, const QByteArray& bytes, bool create) {
  int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC;
  if (create) flags |= O_CREAT | O_EXCL;
  Fd fd(::openat(at.folder, at.name.constData(), flags, 0666));
  if (!fd) Fail(at, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) Fail(at, errno);
  if (!S_ISREG(st.st_mode)) Fail(at, QStringLiteral("Not a regular file"));
  // Never emptied first: the old text stays whole until the new one stands
  // at the start of the file, on the disk.
  if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || ::ftruncate(fd.get(), bytes.size()) != 0 ||
      !fd.Close())
    Fail(at, errno);
}

QByteArray TemporaryName(const QByteArray& name) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray temp = name + '.';
  for (int i = 0; i < 6; ++i) temp += kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
  return temp;
}

// False when the folder or the old file's owner refuses the replace; the
// caller then writes in place. Any other failure throws, the old file kept.
bool Replace(const FileAt& at, const QByteArray& bytes, const struct stat* old) {
  QByteArray temp;
  Fd fd;
  for (int tries = 0; tries < 100 && !fd; ++tries) {
    temp = TemporaryName(at.name);
    fd = ::openat(at.folder, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (!fd && errno != EEXIST) break;
  }
  if (!fd) {
    if (Refused(errno)) return false;
    Fail(at, errno);
  }
  const auto drop = [&](int error) {
    ::unlinkat(at.folder, temp.constData(), 0);
    errno = error;
  };
  if (old) {
    struct stat mine {};
    if (::fstat(fd.get(), &mine) != 0) {
      drop(errno);
      Fail(at, errno);
    }
    // The owner first: a change of owner clears the set-id bits.
    if ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
        ::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
      drop(errno);
      if (Refused(errno)) return false;
      Fail(at, errno);
    }
    if (::fchmod(fd.get(), old->st_mode & 07777) != 0) {
      drop(errno);
      Fail(at, errno);
    }
  }
  if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.Close()) {
    drop(errno);
    Fail(at, errno);
  }
  if (::renameat(at.folder, temp.constData(), at.folder, at.name.constData()) != 0) {
    drop(errno);
    if (Refused(errno)) return false;
    Fail(at, errno);
  }
  return true;
}

// The parent folder of a path, held open while the path's file is written.
struct PathAt {
  Fd folder;
  FileAt at;
};

void OpenPath(const QString& path, PathAt& out) {
  const QByteArray bytes = QFile::encodeName(path);
  const qsizetype slash = bytes.lastIndexOf('/');
  const QByteArray parent = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : bytes.first(slash);
  out.at.name = bytes.sliced(slash + 1);
  out.at.shown = path;
  if (out.at.name.isEmpty()) Fail(out.at, EISDIR);
  out.folder = ::open(parent.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (!out.folder) Fail(out.at, errno);
  out.at.folder = out.folder.get();
}

}  // namespace

void WriteWholeFile(const FileAt& at, const QByteArray& bytes) {
  if (at.folder < 0) Fail(at, QStringLiteral("The program folder cannot be opened"));
  struct stat st {};
  if (::fstatat(at.folder, at.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) Fail(at, errno);
    if (!Replace(at, bytes, nullptr)) WriteInPlace(at, bytes, /*create=*/true);
    return;
  }
  if (S_ISLNK(st.st_mode)) {
    // The link stays, and its target takes the text. A FIFO, device, socket
    // or folder behind it is never opened for writing.
    if (::fstatat(at.folder, at.name.constData(), &st, 0) == 0 && !S_ISREG(st.st_mode))
      Fail(at, QStringLiteral("Not a regular file"));
    WriteInPlace(at, bytes, /*create=*/false);
    return;
  }
  if (!S_ISREG(st.st_mode)) Fail(at, QStringLiteral("Not a regular file"));
  // A file the player may not write is not put aside for one he may.
  if (::faccessat(at.folder, at.name.constData(), W_OK, AT_EACCESS) != 0) Fail(at, errno);
  if (!Replace(at, bytes, &st)) WriteInPlace(at, bytes, /*create=*/false);
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
  PathAt place;
  OpenPath(path, place);
  WriteWholeFile(place.at, bytes);
}

FileBefore KeepFileBefore(const FileAt& at) {
  FileBefore before;
  struct stat st {};
  before.existed = at.folder >= 0 && ::fstatat(at.folder, at.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  QFile file;
  if (before.existed && OpenRegularFile(file, at)) {
    before.bytes = file.read(kMaxKeptBytes);
    before.readable = file.error() == QFileDevice::NoError;
  }
  return before;
}

void PutFileBack(const FileAt& at, const FileBefore& before) {
  if (!before.existed) {
    if (::unlinkat(at.folder, at.name.constData(), 0) != 0 && errno != ENOENT)
      throw std::runtime_error(QStringLiteral("Cannot remove %1 again: %2")
                                   .arg(at.shown, QString::fromLocal8Bit(std::strerror(errno)))
                                   .toStdString());
    return;
  }
  if (!before.readable)
    throw std::runtime_error(
        QStringLiteral("Cannot put back %1: its old content could not be read").arg(at.shown).toStdString());
  WriteWholeFile(at, before.bytes);
}

}  // namespace morvane
