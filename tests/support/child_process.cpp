/*
 * Runs one helper process at a time through QProcess, with pid_ above 0 as the mark of a child not
 * yet known to be gone. Start ends an earlier child first, then redirects, launches and stores the
 * id; running and Kill set it back to -1.
 */
#include "support/child_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QFile>

namespace morvane::testing {

bool ChildProcess::Start(const QString& program, const QStringList& args,
                         const QProcessEnvironment& env, int inFd, int outFd,
                         const Errors& errors) {
  Kill();
  process_.setProcessEnvironment(env);
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  switch (errors.kind) {
    case Errors::Discard: process_.setStandardErrorFile(QProcess::nullDevice()); break;
    case Errors::Forward: process_.setProcessChannelMode(QProcess::ForwardedErrorChannel); break;
    case Errors::ToFile: process_.setStandardErrorFile(errors.file, QIODevice::Append); break;
  }
  const pid_t parent = getpid();
  // Runs in the child between fork and exec: async-signal-safe calls only.
  process_.setChildProcessModifier([parent, inFd, outFd] {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with its starter, even on a crash
    // If the starter died before prctl took effect, no signal would come; the changed parent id
    // shows it.
    if (getppid() != parent) _exit(127);
    // Replaces the null device set above; a negative descriptor leaves it in place.
    if (inFd >= 0) dup2(inFd, 0);
    if (outFd >= 0) dup2(outFd, 1);
  });
  process_.start(program, args);
  if (!process_.waitForStarted(10000)) return false;
  pid_ = static_cast<pid_t>(process_.processId());
  return true;
}

bool ChildProcess::running() {
  if (pid_ <= 0) return false;
  // The zero wait lets QProcess notice an exit even when no event loop runs.
  if (process_.state() == QProcess::NotRunning || process_.waitForFinished(0)) {
    pid_ = -1;
    return false;
  }
  return true;
}

void ChildProcess::Kill(int signal) {
  if (pid_ <= 0) return;
  if (process_.state() != QProcess::NotRunning) {
    ::kill(pid_, signal);
    if (!process_.waitForFinished(2000)) {
      process_.kill();
      // SIGKILL cannot be ignored, so this wait needs no limit.
      process_.waitForFinished(-1);
    }
  }
  pid_ = -1;
}

long ChildProcess::PeakKiB() const {
  if (pid_ <= 0) return 0;
  QFile status(QStringLiteral("/proc/%1/status").arg(pid_));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // For "VmHWM:  5120 kB", mid(6) drops the label and the first field left gives 5120.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

}  // namespace morvane::testing
