#pragma once
// A helper program that a test or a bench starts and ends by its process
// id: killed with the process that started it too, even on a crash.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace morvane::testing {

// Where a child's errors go: nowhere, to this process's own standard error
// (the test's log), or to the end of a file.
struct ChildErrors {
  enum Kind { Discard, Forward, ToFile } kind = Discard;
  QString file = {};
};

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  using Errors = ChildErrors;

  // Starts program with its standard input from inFd (or /dev/null), its
  // standard output to outFd (or /dev/null) and its errors as asked.
  bool Start(const QString& program, const QStringList& args, const QProcessEnvironment& env,
             int inFd = -1, int outFd = -1, const Errors& errors = {});
  bool running();
  pid_t pid() const { return pid_; }
  // Sends signal, then SIGKILL after 2 s; reaps the process.
  void Kill(int signal = 15);
  // The child's peak resident memory in KiB while it runs (VmHWM), 0 when
  // it is not known.
  long PeakKiB() const;

 private:
  QProcess process_;
  pid_t pid_ = -1;
};

}  // namespace morvane::testing
