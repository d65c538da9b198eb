#pragma once
// Names in the program folder that are not plain files, and a way to make
// root meet the folder's permissions as any player would.

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace morvane::testing {

enum class OddKind { Fifo, Device, Socket, Folder, LinkToFifo };

inline const char* Name(OddKind kind) {
  switch (kind) {
    case OddKind::Fifo: return "FIFO";
    case OddKind::Device: return "device node";
    case OddKind::Socket: return "socket";
    case OddKind::Folder: return "folder";
    case OddKind::LinkToFifo: return "link to a FIFO";
  }
  return "?";
}

// The type of what the name itself is, a link not followed.
inline mode_t TypeAt(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Puts a thing of that kind under the name; false when this machine cannot.
// The device is a node of the test's own (a copy of /dev/zero, endless
// zeros to a reader) where root may make one, else a link to /dev/zero,
// which no ordinary user can replace: either way a faulty writer harms
// nothing beyond the test folder.
inline bool MakeOdd(const QString& path, OddKind kind) {
  const QByteArray name = QFile::encodeName(path);
  switch (kind) {
    case OddKind::Fifo: return ::mkfifo(name.constData(), 0666) == 0;
    case OddKind::Device:
      if (::geteuid() == 0) return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
      return ::symlink("/dev/zero", name.constData()) == 0;
    case OddKind::Socket: {
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      if (name.size() >= static_cast<qsizetype>(sizeof addr.sun_path)) return false;
      std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      if (fd >= 0) ::close(fd);
      return bound;
    }
    case OddKind::Folder: return ::mkdir(name.constData(), 0777) == 0;
    case OddKind::LinkToFifo: {
      const QByteArray target = name + ".fifo";
      return ::mkfifo(target.constData(), 0666) == 0 && ::symlink(target.constData(), name.constData()) == 0;
    }
  }
  return false;
}

// While alive, root too is refused what the permission bits refuse: the
// capability to override them leaves this thread's effective set (it stays
// permitted, so it comes back). An ordinary user needs nothing.
class BoundByPermissions {
 public:
  BoundByPermissions() {
    if (::geteuid() != 0) {
      active_ = true;
      return;
    }
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
    bound[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    active_ = changed_ = syscall(SYS_capset, &header_, bound) == 0;
  }
  ~BoundByPermissions() {
    if (changed_) syscall(SYS_capset, &header_, saved_);
  }
  BoundByPermissions(const BoundByPermissions&) = delete;
  BoundByPermissions& operator=(const BoundByPermissions&) = delete;

  bool Active() const { return active_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
  bool changed_ = false;
};

}  // namespace morvane::testing
