#include "shell/end_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace morvane {
namespace {

int g_pipe[2] = {-1, -1};

// Nothing but a write: whatever thread the signal lands on, the work is
// done on the window thread. A full pipe drops the byte; one is enough.
void WriteSignal(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

EndSignalWatcher::EndSignalWatcher(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadSignals(); });
  struct sigaction action {};
  action.sa_handler = WriteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kEndSignals.size(); ++i) {
    sigaction(kEndSignals[i], nullptr, &earlier_[i]);
    if (earlier_[i].sa_handler != SIG_IGN) sigaction(kEndSignals[i], &action, nullptr);
  }
}

EndSignalWatcher::~EndSignalWatcher() {
  if (!notifier_) return;
  for (size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &earlier_[i], nullptr);
  delete notifier_;
  for (int& fd : g_pipe) {
    close(fd);
    fd = -1;
  }
}

void EndSignalWatcher::ReadSignals() {
  unsigned char byte = 0;
  while (read(g_pipe[0], &byte, 1) == 1) onSignal_(byte);
}

}  // namespace morvane
