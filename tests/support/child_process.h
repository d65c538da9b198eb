#pragma once
// A helper program that a test starts and ends by its process id: killed
// with the test process too, even on a crash.

#include <QProcessEnvironment>
#include <QStringList>
#include <sys/types.h>

namespace morvane::testing {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts program with its standard input from inFd (or /dev/null), its
  // standard output to outFd (or /dev/null) and its errors to /dev/null.
  bool Start(const QString& program, const QStringList& args, const QProcessEnvironment& env,
             int inFd = -1, int outFd = -1);
  bool running();
  pid_t pid() const { return pid_; }
  // SIGTERM, then SIGKILL after 2 s; reaps the process.
  void Kill(int signal = 15);

 private:
  pid_t pid_ = -1;
};

}  // namespace morvane::testing
